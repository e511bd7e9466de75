// One frame of the loading screen and of the game screen with the test level, headless, at two screen
// sizes; one frame of every level template in content/levels at the replays' 540x960 (a new template is
// measured without an edit here); a UI raycast over 200 widgets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchData.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

/// Frames of the game started on `start` ("" for the loading screen), over the test content or the shipped
/// one; with `replay`, played by it for `lead` seconds before the frames measured.
void ShellFrame(benchmark::State& state, const std::string& start, bool testContent, int width, int height,
                const std::string& replay = "", float lead = 1.5f) {
    lb::Log::SetEnabled(false);
    lb::Log::SetEchoToStderr(false);
    const lb::bench::BenchData data;
    lb::GameOptions o;
    o.dataDir = data.path();
    o.contentDir = LB_BENCH_CONTENT_DIR;
    if (testContent) o.overlayDir = LB_BENCH_OVERLAY_DIR;
    o.width = width;
    o.height = height;
    o.start = start;
    o.drawEveryFrame = true;  // a headless run draws only the frames it reads; this one measures drawing
    lb::Game game(o);
    if (!game.Boot()) {
        state.SkipWithError("the start-up scene did not boot");
        return;
    }
    if (!replay.empty()) {
        std::string error;
        std::optional<lb::Replay> r = lb::Replay::Load(replay, error);
        if (!r) {
            state.SkipWithError(error.c_str());
            return;
        }
        game.SetReplay(std::move(*r));
    }
    game.Run(lead);  // textures made, the cover faded (and the replay's moves made)
    for (auto _ : state) game.Run(1.0f / 60.0f);
    lb::Log::SetEnabled(true);
    lb::Log::SetEchoToStderr(true);
}
void LoadingScreenFrame(benchmark::State& state) {
    ShellFrame(state, "", true, int(state.range(0)), int(state.range(1)));
}
void GameScreenFrame(benchmark::State& state) {
    ShellFrame(state, "main:1", true, int(state.range(0)), int(state.range(1)));
}
BENCHMARK(LoadingScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(GameScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

/// "main-07" to "main:7"; empty for a file name of another form.
std::string StartOf(const std::string& stem) {
    const std::size_t dash = stem.find('-');
    if (dash == std::string::npos || dash + 1 >= stem.size()) return {};
    const std::string digits = stem.substr(dash + 1);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return {};
    return stem.substr(0, dash) + ":" + std::to_string(std::stoi(digits));
}

/// LevelFrame/<template>: one frame of each shipped level, still after its cover, at 540x960.
const bool levelFrames = [] {
    std::vector<std::string> stems;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(LB_BENCH_CONTENT_DIR) + "/levels", ec))
        if (entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
    std::sort(stems.begin(), stems.end());
    for (const std::string& stem : stems) {
        const std::string start = StartOf(stem);
        if (start.empty()) continue;
        benchmark::RegisterBenchmark(("LevelFrame/" + stem).c_str(), [start](benchmark::State& state) {
            ShellFrame(state, start, false, 540, 960);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

/// LevelFrameAfterCut/<template>: a second of a cutting level's frames from half a second after its winning
/// swipe, the pieces falling and landing (a cut picture is drawn as textured triangles, dearer than a whole
/// sprite). Its solution replay makes the swipe.
const bool cutFrames = [] {
    const std::string content = LB_BENCH_CONTENT_DIR;
    for (const char* stem : {"main-23", "main-31", "save-17", "save-18", "save-19", "save-20"}) {
        const std::string replay = content + "/solutions/" + stem + ".replay";
        benchmark::RegisterBenchmark(("LevelFrameAfterCut/" + std::string(stem)).c_str(),
                                     [start = StartOf(stem), replay](benchmark::State& state) {
                                         ShellFrame(state, start, false, 540, 960, replay, 2.2f);
                                     })
            ->Iterations(60)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void UiRaycast200(benchmark::State& state) {
    lb::EngineOptions o;
    o.screenSize = {1080, 1920};
    lb::Engine engine(o);
    auto canvas = std::make_unique<lb::GameObject>("Canvas");
    canvas->ReplaceTransform(std::make_unique<lb::RectTransform>());
    canvas->AddComponent<lb::Canvas>();
    lb::GameObject* root = engine.scene().AddRoot(std::move(canvas));
    for (int i = 0; i < 200; ++i) {
        auto g = std::make_unique<lb::GameObject>("W" + std::to_string(i));
        auto rt = std::make_unique<lb::RectTransform>();
        rt->SetSizeDelta({100, 100});
        rt->SetAnchoredPosition({float(i % 10) * 100 - 450, float(i / 10) * 90 - 900});
        g->ReplaceTransform(std::move(rt));
        g->AddComponent<lb::Image>();
        root->AddChild(std::move(g));
    }
    engine.Step(1.0f / 60.0f);
    lb::Vec2 p{540, 100};
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.ui().Raycast(p));
        p.x = p.x > 1000 ? 80 : p.x + 37;
    }
}
BENCHMARK(UiRaycast200)->Unit(benchmark::kMicrosecond);

}  // namespace
