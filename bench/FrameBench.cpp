// The frame loop's cost per object: every object runs a component update, a timed task and a tween; and the
// teardown of a scene of many such objects, which must stay linear.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace lb {
namespace {

// Bits, so one benchmark argument can ask for a mix: kUpdate | kTask | kTween is 7, and FrameLoop
// tests each bit with & to decide what an object gets.
enum Work : int { kUpdate = 1, kTask = 2, kTween = 4 };

class Spinner : public Component {
public:
    LB_OBJECT(Spinner, Component)
    void Update() override {
        Vec3 e = transform()->localEulerAngles();
        e.z += 1.0f;
        transform()->SetLocalEulerAngles(e);
    }
};

class Ticker : public Component {
public:
    LB_OBJECT(Ticker, Component)
    void Start() override { StartCoroutine(Tick()); }
    // Never finishes by itself, so the task is still running when SceneTeardown destroys its
    // object. At 1/60 s a step the 0.05 s wait spans about three frames, which share the cost of
    // one resume.
    Coroutine Tick() {
        for (;;) {
            co_await WaitForSeconds(0.05f);
            ++ticks;
        }
    }
    int ticks = 0;
};

void FrameLoop(benchmark::State& state) {
    const int objects = int(state.range(0));
    const int work = int(state.range(1));
    Log::SetEchoToStderr(false);
    auto engine = std::make_unique<Engine>();
    for (int i = 0; i < objects; ++i) {
        GameObject* g = engine->scene().CreateGameObject("Object");
        if (work & kUpdate) g->AddComponent<Spinner>();
        if (work & kTask) g->AddComponent<Ticker>();
        // Endless loops keep the tween alive for however many iterations are run; a single 0.5 s
        // pass would be over after about 30 steps.
        if (work & kTween)
            Tweens::Scale(g->transform(), 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    }
    engine->Step(1.0f / 60);  // starts and first tween updates
    for (auto _ : state) engine->Step(1.0f / 60);
    // An inverted rate is the time per object and frame: 1000 objects stepped in 500 us give 0.5
    // us.
    state.counters["per_object"] = benchmark::Counter(
        double(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.reset();
    Log::SetEchoToStderr(true);
}

BENCHMARK(FrameLoop)
    ->ArgNames({"objects", "work"})
    ->Args({1000, kUpdate | kTask | kTween})
    ->Args({1000, kUpdate})
    ->Args({1000, kTask})
    ->Args({1000, kTween})
    ->Args({10000, kUpdate | kTask | kTween})
    ->Unit(benchmark::kMicrosecond);

/// Destroys a level-like tree of `objects` children, each with a sprite, a running task and a tween.
void SceneTeardown(benchmark::State& state) {
    const int objects = int(state.range(0));
    Log::SetEchoToStderr(false);
    auto engine = std::make_unique<Engine>();
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* root = engine->scene().CreateGameObject("Level");
        for (int i = 0; i < objects; ++i) {
            GameObject* g = engine->scene().CreateGameObject("Object", root);
            g->AddComponent<SpriteRenderer>();
            g->AddComponent<Ticker>();
            Tweens::Scale(g->transform(), 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        }
        // Untimed, so the tasks have started before the destroy is measured.
        engine->Step(1.0f / 60);
        state.ResumeTiming();
        engine->scene().DestroyAllExceptKept();
        // Timed with the destroy, so that any work left to the next frame counts too.
        engine->Step(1.0f / 60);
    }
    // Linear teardown gives about the same value for 10000 and 40000 objects; a quadratic one
    // would give about four times as much for the larger.
    state.counters["per_object"] = benchmark::Counter(
        double(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.reset();
    Log::SetEchoToStderr(true);
}
BENCHMARK(SceneTeardown)->ArgName("objects")->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lb
