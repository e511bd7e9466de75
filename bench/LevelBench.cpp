// One frame of each shipped drop-target level on the game screen, headless, at 1080x1920: the level still,
// after the cover has faded.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Game.h"
#include "platform/log/Log.h"

namespace {

void LevelFrame(benchmark::State& state) {
    lb::Log::SetEnabled(false);
    lb::GameOptions o;
    o.contentDir = LB_BENCH_CONTENT_DIR;
    o.width = 1080;
    o.height = 1920;
    o.start = "main:" + std::to_string(state.range(0));
    lb::Game game(o);
    if (!game.Boot()) {
        state.SkipWithError("the start-up scene did not boot");
        return;
    }
    game.Run(1.5f);
    for (auto _ : state) game.Run(1.0f / 60.0f);
    lb::Log::SetEnabled(true);
}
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

}  // namespace
