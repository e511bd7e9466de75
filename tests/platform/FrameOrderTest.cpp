// The frame runs its phases in the documented order, and fixed steps follow scaled time.
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Records which phase of a frame ran when, as words in one shared list. Probe notes the callbacks
// of a component together with a task and a tween it starts itself, and System notes those of an
// engine system. The tests clear the list, step the engine and compare or count the words, so a
// missing clear would mix in earlier frames.
std::vector<std::string> order;

class Probe : public Component {
public:
    LB_OBJECT(Probe, Component)
    void Start() override {
        order.push_back("start");
        StartCoroutine(Loop());
        // The setter ignores its value and only notes that the tween phase ran.
        Tweens::Float(
            this, [] { return 0.0f; }, [](float) { order.push_back("tween"); }, 1, 10);
    }
    void FixedUpdate() override { order.push_back("fixed"); }
    void Update() override { order.push_back("update"); }
    void LateUpdate() override { order.push_back("late"); }
    void OnDestroy() override { order.push_back("destroy"); }
    Coroutine Loop() {
        // Never ends by itself, so it notes one "task" per resumed frame until its owner goes.
        for (;;) {
            co_await NextFrame();
            order.push_back("task");
        }
    }
};

class System : public EngineSystem {
public:
    void OnInput() override { order.push_back("input"); }
    void OnFixedStep(float) override { order.push_back("physics"); }
    void OnRender() override { order.push_back("render"); }
};

class FrameOrderTest : public test::EngineTest {};

TEST_F(FrameOrderTest, PhasesRunInTheirFixedOrder) {
    System system;
    engine().AddSystem(&system);
    GameObject* g = engine().scene().CreateGameObject("Probe");
    g->AddComponent<Probe>();
    order.clear();
    Step(0.02f);
    // Start runs inside the first frame, after input. The task and the tween it begins do not show
    // until the next frame.
    EXPECT_EQ(order,
              (std::vector<std::string>{"input", "start", "fixed", "physics", "update", "late", "render"}));
    order.clear();
    // Destroy only marks the object: it still goes through the whole frame, and "destroy" comes
    // after "late" and before "render".
    Destroy(g);
    Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed", "physics", "update", "task", "tween", "late",
                                               "destroy", "render"}));
    // The system lives on this function's stack, so the engine must let go of it before the
    // function returns.
    engine().RemoveSystem(&system);
}

TEST_F(FrameOrderTest, FixedStepsCountScaledTime) {
    System system;
    engine().AddSystem(&system);
    auto physicsSteps = [&](int frames, float seconds) {
        order.clear();
        Steps(frames, seconds);
        return std::count(order.begin(), order.end(), "physics");
    };
    // 60 frames of 1/60 s make one second, which gives 50 steps of 0.02 s. At half scale the same
    // frames hold 0.5 s, so 25.
    EXPECT_EQ(physicsSteps(60, 1.0f / 60), 50);
    engine().clock().SetTimeScale(0.5f);
    EXPECT_EQ(physicsSteps(60, 1.0f / 60), 25);
    engine().clock().SetTimeScale(0);
    EXPECT_EQ(physicsSteps(60, 1.0f / 60), 0);
    engine().clock().SetTimeScale(1);
    // One second would need 50 steps; the limit cuts them to 8.
    EXPECT_EQ(physicsSteps(1, 1.0f), 8) << "a stall runs at most eight steps";
    engine().RemoveSystem(&system);
}

}  // namespace
}  // namespace lb
