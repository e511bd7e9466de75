// lightbulb: the game's executable.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/ContentValidator.h"
#include "app/DirectStart.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/device/Paths.h"
#include "platform/log/Log.h"

namespace {
// Turns the command line into a GameOptions, then either checks or packs the content and returns,
// or runs one lb::Game to its end. CLI11 refuses what its own checks catch; the size and advert
// texts are read after parsing, and a bad one returns 2. The game then goes through Boot, the
// optional replay, Run, the screenshot, Quit and the state dump, in that order. `running` links
// the signal handler to the game and is set only around Run. A failed boot, replay, run or output
// file gives exit code 1.
lb::Game* running = nullptr;
// Only requests the quit, so that main goes on past Run and still writes the screenshot, saves the
// data and dumps the state. A signal that comes while `running` is null does nothing.
void OnSignal(int) {
    if (running) running->RequestQuit();
}

/// Empty when `dir` is a folder; otherwise what is wrong, with the full path.
std::string ExistingFolder(const std::string& dir) {
    // Caught before the path is made absolute, so that the message says the path was empty instead
    // of showing a resolved one.
    if (dir.empty()) return "expected a folder, got an empty path";
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(dir, error);
    // With the error_code overloads a failed lookup does not throw: it counts as "not a
    // directory". A path to an ordinary file gets the same message. CLI11 takes the empty string
    // as "accepted".
    return std::filesystem::is_directory(path, error) ? std::string() : "no folder at " + path.string();
}

/// "540x960" into width and height.
bool ParseSize(const std::string& text, int& w, int& h) {
    const char* end = text.data() + text.size();
    // For "540x960" this stops at the 'x' with w = 540; the second call starts just after it and
    // must use up the rest, giving h = 960.
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, w);
    // The test against `end` comes before the read of *afterWidth: for "540" the number runs to
    // the end and there is no character left to look at.
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, h);
    // Text left over is refused, so "540x960px" fails. By then w and h may already have been
    // written, so a caller must not use them after a false result.
    if (heightError != std::errc() || afterHeight != end || afterWidth + 1 == afterHeight) return false;
    // from_chars accepts a minus sign, so this range is also what refuses "-540x960".
    return w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Lightbulb: brain-teaser puzzles, one trick per level."};
    cli.set_version_flag("--version", std::string("lightbulb ") + LB_VERSION);
    lb::GameOptions options;
    bool headless = false;
    float quitAfter = 0;
    std::string dumpState, size, replayPath, screenshot;
    cli.add_flag("--headless", headless, "Run without a window or sound, at a fixed 60 frames per second");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the saved progress (default: the system's folder)");
    cli.add_option("--content-dir", options.contentDir,
                   "Folder of the game's content (default: next to the program, or the installed one)")
        ->check(ExistingFolder);
    cli.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT (default 540x960)");
    cli.add_option("--overlay-dir", options.overlayDir,
                   "A folder whose files replace the content's files of the same path (the test levels)");
    // Kept in a variable because --watch names it below as the option it needs.
    CLI::Option* start =
        cli.add_option(
               "--start", options.start,
               "Go straight into a level, MODE:LEVEL (main:3, save:1, erase:2); F5 then reloads it from "
               "the content folder")
            ->check([](const std::string& s) {
                std::string error;
                // The returned bool is not needed: a CLI11 check passes when its string is empty,
                // so `error` alone carries the verdict.
                lb::ParseLevelChoice(s, &error);
                return error;
            });
    cli.add_flag("--watch", options.watch, "With --start: reload the level whenever a file it uses changes")
        ->needs(start);
    cli.add_option("--replay", replayPath, "Play the touches and checks of a replay file")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", screenshot, "Write the last frame as PNG to this file at exit");
    cli.add_option("--dump-state", dumpState, "Write the game's state as JSON to this file at exit");
    cli.add_option("--quit-after", quitAfter, "Quit after this many seconds of game time")
        ->check([](const std::string& s) {
            // Starts below the allowed range, since from_chars leaves the value untouched when it
            // cannot read a number.
            double seconds = -1;
            const auto [end, failed] = std::from_chars(s.data(), s.data() + s.size(), seconds);
            // The whole text has to be the number, so "3s" is refused although a 3 can be read
            // from it.
            const bool ok = failed == std::errc() && end == s.data() + s.size() && seconds >= 0 &&
                            seconds <= 1e7;  // also refuses nan and inf
            return ok ? std::string() : std::string("expected a number of seconds from 0 to 10000000");
        });
    cli.add_option("--seed", options.seed, "Seed of the random effects (default 1)");
    cli.add_flag("--draw-every-frame", options.drawEveryFrame,
                 "Headless: draw every frame, not only those a screenshot reads (to measure drawing)");
    cli.add_flag("--show-colliders", options.showColliders, "Draw the physics outlines (F2 switches them)");
    cli.add_flag("--fps", options.showFps, "Show the frame-time overlay (F3 switches it)");
    cli.add_flag("--cheats", options.cheats,
                 "A designer run: show the designers' buttons (the game screen's free brains)");
    // Taken as plain text and parsed after CLI11 has finished, so that an option not given leaves
    // the default in options.ads alone.
    std::string adsRule, adSeconds, adLoadSeconds;
    cli.add_option(
        "--ads", adsRule,
        "Which stand-in advert requests are filled: always, never, every:N or after:S, for all kinds "
        "or per kind (rewarded=always,interstitial=every:2,banner=never); default always");
    cli.add_option("--ad-seconds", adSeconds,
                   "Game seconds a stand-in advert runs before its reward or its close button (default 5)");
    cli.add_option("--ad-load-seconds", adLoadSeconds,
                   "Game seconds a stand-in interstitial or banner takes to load (default 1)");
    cli.add_flag("--offline", options.offline, "Start with no network: the stand-in adverts fill nothing");
    std::string validateDir, packBundle;
    // The folder is optional, so a bare --validate leaves validateDir empty; only the option's
    // count() tells that apart from its absence.
    CLI::Option* validate =
        cli.add_option("--validate", validateDir, "Check the content (default: the content folder) and exit")
            ->expected(0, 1);
    cli.add_option("--pack-bundle", packBundle,
                   "Check the content, then pack its level templates into this bundle file, and exit");
    // Returns from main on --help, --version or a refused argument, so the code below sees only
    // options that passed their checks.
    CLI11_PARSE(cli, argc, argv);

    // Comes before the game is built, so neither job boots anything. When both options are given,
    // packing wins.
    if (validate->count() || !packBundle.empty()) {
        const std::string content = options.contentDir.empty() ? lb::FindContentDir() : options.contentDir;
        if (!packBundle.empty()) return lb::RunPackBundle(content, packBundle);
        // A folder given to --validate itself goes before --content-dir, which goes before the
        // folder that is found.
        return lb::RunValidate(validateDir.empty() ? content : validateDir);
    }

    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "--size: expected WIDTHxHEIGHT between 64 and 8192, like 540x960\n");
        return 2;
    }
    std::string error;
    if (!adsRule.empty() && !lb::AdFillRules::Parse(adsRule, options.ads.fill, error)) {
        std::fprintf(stderr, "--ads: %s\n", error.c_str());
        return 2;
    }
    if (!adSeconds.empty() &&
        !lb::AdServiceOptions::ParseSeconds(adSeconds, options.ads.advertSeconds, error)) {
        std::fprintf(stderr, "--ad-seconds: %s\n", error.c_str());
        return 2;
    }
    if (!adLoadSeconds.empty() &&
        !lb::AdServiceOptions::ParseSeconds(adLoadSeconds, options.ads.loadSeconds, error)) {
        std::fprintf(stderr, "--ad-load-seconds: %s\n", error.c_str());
        return 2;
    }
    options.headless = headless;

    lb::Game game(options);
    if (!game.Boot()) return 1;
    if (!replayPath.empty()) {
        auto replay = lb::Replay::Load(replayPath, error);
        if (!replay) {
            lb::Log::Error(error);
            return 1;
        }
        game.SetReplay(std::move(*replay));
    }
    // Set only after Boot and the replay have succeeded; the handlers are installed after it, so
    // they find the game from their first call.
    running = &game;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Headless runs end by themselves: after the replay, after --quit-after, or after three seconds.
    float seconds = quitAfter;
    // A value of 0 counts as not given. A headless run without a replay then gets 3 seconds, which
    // is 180 frames at its fixed 60 per second; a windowed run or a replay hands the 0 on to Run.
    if (seconds <= 0 && headless && replayPath.empty()) seconds = 3.0f;
    const bool passed = game.Run(seconds);
    // Cleared while the game still exists, so that a signal during the exit steps finds null and
    // `running` does not outlive the object.
    running = nullptr;

    int code = passed ? 0 : 1;
    // A screenshot that cannot be written fails the run, but the quit and the state dump below
    // still happen.
    if (!screenshot.empty() && !game.SaveScreenshot(screenshot)) code = 1;
    game.engine().Quit();  // the data objects save themselves on quit
    // Read after Quit, so the dump shows the state that the saving left; DumpState therefore has
    // to work on an engine that has quit.
    const nlohmann::json state = game.DumpState();
    if (!dumpState.empty()) {
        std::ofstream out(dumpState);
        out << state.dump(2) << "\n";
        // A file that did not open leaves the stream failed and the write above does nothing, so
        // one test here covers both cases.
        if (!out) {
            lb::Log::Error("Cannot write the state to ", dumpState);
            code = 1;
        }
    }
    // The keys read here must be present in what DumpState returns: operator[] on a const json
    // object does not add or check for a missing one.
    if (headless)
        std::printf("Lightbulb %s: %d brains; highest main level passed: %d\n", LB_VERSION,
                    state["brains"].get<int>(), state["progress"]["main"]["highest"].get<int>());
    return code;
}
