// One frame of the loading screen and of the game screen with a level (a plain one and one with light-masked
// pictures), headless, at two screen sizes; a UI raycast over 200 widgets.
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

void ShellFrame(benchmark::State& state, const char* start) {
    lb::Log::SetEnabled(false);
    lb::GameOptions o;
    o.contentDir = LB_BENCH_CONTENT_DIR;
    o.overlayDir = LB_BENCH_OVERLAY_DIR;
    o.width = int(state.range(0));
    o.height = int(state.range(1));
    if (start) o.start = start;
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
    ShellFrame(state, nullptr);
}
void GameScreenFrame(benchmark::State& state) {
    ShellFrame(state, "main:1");
}
// Three light-masked pictures, composed on the CPU every frame.
void MaskedLevelFrame(benchmark::State& state) {
    ShellFrame(state, "main:17");
}
BENCHMARK(LoadingScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(GameScreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(MaskedLevelFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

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
