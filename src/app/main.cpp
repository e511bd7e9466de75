// lightbulb: the game's executable.
#include <csignal>
#include <cstdio>
#include <fstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"

namespace {
lb::Game* running = nullptr;
void OnSignal(int) {
    if (running) running->RequestQuit();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Lightbulb: brain-teaser puzzles, one trick per level."};
    cli.set_version_flag("--version", std::string("lightbulb ") + LB_VERSION);
    lb::GameOptions options;
    bool headless = false;
    float quitAfter = 0;
    std::string dumpState;
    cli.add_flag("--headless", headless, "Run without a window or sound, at a fixed 60 frames per second");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the saved progress (default: the system's folder)");
    cli.add_option("--content-dir", options.contentDir,
                   "Folder of the game's content (default: next to the program)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--quit-after", quitAfter, "Quit after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dump-state", dumpState, "Write the game's state as JSON to this file at exit");
    CLI11_PARSE(cli, argc, argv);

    lb::Game game(options);
    if (!game.Boot()) return 1;
    running = &game;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // The window and renderer arrive with the render layer; until then every run is headless.
    game.Run(quitAfter > 0 ? quitAfter : 3.0f);
    running = nullptr;

    game.engine().Quit();  // the data objects save themselves on quit
    const nlohmann::json state = game.DumpState();
    if (!dumpState.empty()) {
        std::ofstream out(dumpState);
        out << state.dump(2) << "\n";
        if (!out) {
            lb::Log::Error("Cannot write the state to ", dumpState);
            return 1;
        }
    }
    std::printf("Lightbulb %s: %d brains; highest main level passed: %d\n", LB_VERSION,
                state["brains"].get<int>(), state["progress"]["main"]["highest"].get<int>());
    return 0;
}
