// Timed tasks: when each wait resumes, nesting, stopping, and the end of the owner.
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/time/TaskScheduler.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Runs small coroutines on a component and checks in which frame each gets past its wait. The
// coroutines leave words in the trace vector or count in unwound as they go, and the tests compare
// these between calls of Step. StartCoroutine runs a body at once up to its first wait; what
// follows runs in the task phase of a later frame. A Runner belongs to the running engine's scene,
// so a restart of the engine needs a new one.
class Runner : public Component {
public:
    LB_OBJECT(Runner, Component)

    Coroutine Seconds(float s) {
        trace.push_back("begin");
        co_await WaitForSeconds(s);
        trace.push_back("end");
    }
    // Leaves no mark before the wait, so an empty trace means it is still waiting.
    Coroutine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        trace.push_back("real");
    }
    Coroutine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            trace.push_back("frame");
        }
    }
    Coroutine Until() {
        // A named local lives in the coroutine's frame, so the condition outlasts the whole wait.
        // It captures this and reads flag anew at each check.
        std::function<bool()> ready = [this] { return flag; };
        co_await WaitUntil(ready);
        trace.push_back("until");
    }
    Coroutine Inner() {
        trace.push_back("inner-begin");
        co_await WaitForSeconds(0.5f);
        trace.push_back("inner-end");
    }
    Coroutine Outer() {
        trace.push_back("outer-begin");
        // Inner runs up to its own wait within this same pass, so "inner-begin" directly follows
        // "outer-begin".
        co_await Inner();
        trace.push_back("outer-after");
        co_await WaitForSeconds(0.5f);
        trace.push_back("outer-end");
    }
    Coroutine StopsItself() {
        trace.push_back("a");
        // Called from inside the running body, whose frame is still in use: the stop can take
        // effect only once control leaves it.
        StopAllCoroutines();
        trace.push_back("b");  // runs on to the next wait
        co_await NextFrame();
        trace.push_back("never");
    }
    // Chain(2) nests depths 2, 1 and 0. Only depth 0 waits a frame, then each level counts itself
    // on the way out: depth + 1 counts in all.
    Coroutine Chain(int depth) {
        if (depth > 0)
            co_await Chain(depth - 1);
        else
            co_await NextFrame();
        ++unwound;
    }
    Coroutine Throws() {
        // Waiting first makes the exception arise inside a frame's task phase and not inside
        // StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }

    std::vector<std::string> trace;
    bool flag = false;
    int unwound = 0;
};

class CoroutineTest : public test::EngineTest {
protected:
    Runner* MakeRunner() { return engine().scene().CreateGameObject("R")->AddComponent<Runner>(); }
};

TEST_F(CoroutineTest, AWaitOfZeroResumesAtTheNextTaskPhaseNotAtOnce) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Seconds(0));
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(CoroutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    struct Case {
        float wait, frame, scale;
        int framesUntilResume;  // -1: never within 20 frames
    };
    // At full speed 1.5 s takes 6 frames of 0.25 s; at half speed a frame counts 0.125 s, so 12.
    // In the last row three frames of 0.1 must reach 0.3 although neither number is exact in
    // binary.
    const Case cases[] = {
        {1.5f, 0.25f, 1, 6}, {1.5f, 0.25f, 0.5f, 12}, {1.5f, 0.02f, 1, 75},
        {1.0f, 0.1f, 0, -1}, {0.3f, 0.1f, 1, 3},
    };
    for (const Case& c : cases) {
        // A fresh engine for each row keeps the time scale and tasks of the row before out of this
        // one.
        StopEngine();
        StartEngine();
        Runner* r = MakeRunner();
        engine().clock().SetTimeScale(c.scale);
        r->StartCoroutine(r->Seconds(c.wait));
        int frames = 0;
        // The second entry is "end". The limit of 100 frames ends the loop when time stands still,
        // and is the count expected for that row.
        while (r->trace.size() < 2 && frames < 100) {
            Step(c.frame);
            ++frames;
        }
        const int expected = c.framesUntilResume < 0 ? 100 : c.framesUntilResume;
        EXPECT_EQ(frames, expected) << "wait " << c.wait << " frame " << c.frame << " scale " << c.scale;
    }

    StopEngine();
    StartEngine();
    Runner* r = MakeRunner();
    // Scaled time is stopped here, so only unscaled time can end the wait: 0.1 s is too short, 0.1
    // + 0.1 is enough.
    engine().clock().SetTimeScale(0);
    r->StartCoroutine(r->Realtime(0.2f));
    Steps(1, 0.1f);
    EXPECT_TRUE(r->trace.empty());
    Steps(1, 0.1f);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"real"}));
}

TEST_F(CoroutineTest, FramesConditionsAndNestedTasks) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Frames(2));
    r->StartCoroutine(r->Until());
    Step();
    EXPECT_EQ(r->trace, (std::vector<std::string>{"frame"}));
    // The condition turns true between frames and is seen at the next one. Both tasks then resume
    // in the order they were started.
    r->flag = true;
    Step();
    EXPECT_EQ(r->trace, (std::vector<std::string>{"frame", "frame", "until"}));

    r->trace.clear();
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // Two frames make up Inner's 0.5 s. Outer goes on in the same pass and starts its own 0.5 s
    // there, which takes the next two frames.
    Steps(2, 0.25f);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-after"}));
    Steps(2, 0.25f);
    EXPECT_EQ(r->trace.back(), "outer-end");
    EXPECT_EQ(engine().tasks().Count(), 0u);
}

TEST_F(CoroutineTest, NestedTasksHandOverWithoutGrowingTheStack) {
    // Each start and end of a nested coroutine goes back through the scheduler: a chain far deeper than
    // plain calls could hold on the stack starts, waits at its bottom, and unwinds in one pass.
    Runner* r = MakeRunner();
    constexpr int kDepth = 200000;
    r->StartCoroutine(r->Chain(kDepth));
    // Every level has started but the deepest one is still waiting, so none has counted yet.
    EXPECT_EQ(r->unwound, 0);
    Step();
    EXPECT_EQ(r->unwound, kDepth + 1);
    EXPECT_EQ(engine().tasks().Count(), 0u);
}

TEST_F(CoroutineTest, TasksEndWithTheirOwnerOrWhenStopped) {
    Runner* r = MakeRunner();
    TaskHandle one = r->StartCoroutine(r->Seconds(1));
    r->StartCoroutine(r->Seconds(1));
    r->StopCoroutine(one);
    EXPECT_FALSE(one.IsRunning());
    // The frames add up to 1.2 s, enough for both waits of 1 s, so a single "end" shows that only
    // the task of the given handle was stopped.
    Steps(2, 0.6f);
    EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "end"), 1);

    // Deactivation stops every task; a stopped task never resumes after reactivation.
    r->trace.clear();
    r->StartCoroutine(r->Seconds(0.1f));
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    Steps(3, 0.1f);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin"}));

    // Inactive components cannot start tasks.
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->Seconds(0)).IsRunning());
    EXPECT_TRUE(log_.Has("Coroutine couldn't be started because the game object 'R' is inactive!"));
    r->gameObject()->SetActive(true);

    // Destroying the owner ends its tasks with it.
    r->StartCoroutine(r->Seconds(0.1f));
    Destroy(r->gameObject());
    Step();
    EXPECT_EQ(engine().tasks().Count(), 0u);
}

TEST_F(CoroutineTest, ATaskThatStopsItselfOrThrowsEndsCleanly) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->StopsItself());
    // The first of these frames would already resume a task waiting for the next frame, so the
    // missing "never" proves the stop.
    Steps(2);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"a", "b"}));

    r->StartCoroutine(r->Throws());
    Step();
    // The exception is logged and does not leave Step, and the failed task is no longer counted.
    EXPECT_TRUE(log_.Has("[Exception]boom"));
    EXPECT_EQ(engine().tasks().Count(), 0u);
}

}  // namespace
}  // namespace lb
