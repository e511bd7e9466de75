// One frame of the loading screen and of the game screen with the test level, headless, at two screen
// sizes; one frame of each shipped main level; a UI raycast over 200 widgets.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Game.h"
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
/// one.
void ShellFrame(benchmark::State& state, const std::string& start, bool testContent, int width, int height) {
    lb::Log::SetEnabled(false);
    lb::GameOptions o;
    o.contentDir = LB_BENCH_CONTENT_DIR;
    if (testContent) o.overlayDir = LB_BENCH_OVERLAY_DIR;
    o.width = width;
    o.height = height;
    o.start = start;
    lb::Game game(o);
    if (!game.Boot()) {
        state.SkipWithError("the start-up scene did not boot");
        return;
    }
    game.Run(1.5f);  // textures made, the cover faded
    for (auto _ : state) game.Run(1.0f / 60.0f);
    lb::Log::SetEnabled(true);
}
void LoadingScreenFrame(benchmark::State& state) {
    ShellFrame(state, "", true, int(state.range(0)), int(state.range(1)));
}
void GameScreenFrame(benchmark::State& state) {
    ShellFrame(state, "main:1", true, int(state.range(0)), int(state.range(1)));
}
/// A shipped main level, still, at 1080x1920.
void LevelFrame(benchmark::State& state) {
    ShellFrame(state, "main:" + std::to_string(state.range(0)), false, 1080, 1920);
}
BENCHMARK(LoadingScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(GameScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(LevelFrame)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(2)
    ->Arg(7)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Arg(13)
    ->Arg(14)
    ->Arg(17)
    ->Arg(21)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond);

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
