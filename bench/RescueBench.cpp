// A rescue level's frames at 540x960, headless and drawn: while a stroke is drawn, the frame the finger
// lifts (the outline collider built from a long stroke, the hazards set going), and the frames after it
// with every hazard moving. Rescue level 16 has the most at once: rocks, a bomb, a cannon and its shot.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchData.h"
#include "app/Game.h"
#include "core/LevelManager.h"
#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Points of the benchmark's stroke: long, but under the 300 that would discard it.
constexpr int kStrokePoints = 250;

class RescueRun {
public:
    RescueRun() {
        lb::Log::SetEnabled(false);
        lb::Log::SetEchoToStderr(false);
        lb::GameOptions o;
        o.dataDir = data_.path();
        o.contentDir = LB_BENCH_CONTENT_DIR;
        o.width = 540;
        o.height = 960;
        o.start = "save:16";
        o.drawEveryFrame = true;
        game_ = std::make_unique<lb::Game>(o);
        ok = game_->Boot();
        if (ok) game_->Run(1.5f);
    }
    ~RescueRun() {
        game_.reset();
        lb::Log::SetEnabled(true);
        lb::Log::SetEchoToStderr(true);
    }
    /// A fresh copy of the level, waiting for its line.
    void Reload() {
        lb::LevelManager::Instance()->ReloadLevel();
        game_->Run(1.2f);
        drawn_ = 0;
    }
    /// The stroke's next point, a wide wave across the top of the play area (window pixels).
    lb::Vec2 Point(int i) const {
        return {40 + 460.0f * float(i) / kStrokePoints, 330 + 40 * std::sin(float(i) / 9)};
    }
    void Finger(lb::InputEvent::Kind kind, lb::Vec2 p) {
        game_->engine().input().Push({kind, 0, p, {}});
        game_->Run(kFrame);
    }
    /// One frame of drawing: the press, then one move per frame.
    void DrawFrame() {
        Finger(drawn_ == 0 ? lb::InputEvent::Kind::FingerDown : lb::InputEvent::Kind::FingerMove,
               Point(drawn_));
        ++drawn_;
    }
    bool StrokeFull() const { return drawn_ >= kStrokePoints; }
    void Lift() { Finger(lb::InputEvent::Kind::FingerUp, Point(drawn_ - 1)); }
    void Frame() { game_->Run(kFrame); }

    bool ok = false;

private:
    const lb::bench::BenchData data_;
    std::unique_ptr<lb::Game> game_;
    int drawn_ = 0;
};

void RescueDrawingFrame(benchmark::State& state) {
    RescueRun run;
    if (!run.ok) return state.SkipWithError("the start-up scene did not boot");
    for (auto _ : state) {
        if (run.StrokeFull()) {
            state.PauseTiming();
            run.Reload();
            state.ResumeTiming();
        }
        run.DrawFrame();
    }
}
BENCHMARK(RescueDrawingFrame)->Unit(benchmark::kMillisecond);

void RescueReleaseFrame(benchmark::State& state) {
    RescueRun run;
    if (!run.ok) return state.SkipWithError("the start-up scene did not boot");
    for (auto _ : state) {
        state.PauseTiming();
        run.Reload();
        while (!run.StrokeFull()) run.DrawFrame();
        state.ResumeTiming();
        run.Lift();
    }
}
BENCHMARK(RescueReleaseFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The first second after the line: the rocks fall, the bomb flies, the cannon fires.
void RescuePlayingFrame(benchmark::State& state) {
    RescueRun run;
    if (!run.ok) return state.SkipWithError("the start-up scene did not boot");
    int frames = 60;
    for (auto _ : state) {
        if (frames == 60) {
            state.PauseTiming();
            run.Reload();
            while (!run.StrokeFull()) run.DrawFrame();
            run.Lift();
            frames = 0;
            state.ResumeTiming();
        }
        run.Frame();
        ++frames;
    }
}
BENCHMARK(RescuePlayingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
