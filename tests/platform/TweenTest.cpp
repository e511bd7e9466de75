// Tweens: timing, easing, loops, kills, unscaled time, sequences, punches and delayed calls.
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Runs tweens through the engine's frame loop in fixed steps, usually 0.25 s, so that expected
// values can be worked out by hand. Tests make transforms that start at scale 1, build tweens on
// them, step the engine and then read the transform or a counter raised by a callback. Time passes
// in the steps, so each check belongs to the exact number of steps before it. Callbacks capture
// locals by reference, which works because the stepping happens inside the same test body.
class TweenTest : public test::EngineTest {
protected:
    Transform* MakeTransform() { return engine().scene().CreateGameObject("T")->transform(); }
    static float ScaleX(Transform* t) { return t->localScale().x; }
};

TEST_F(TweenTest, ATweenStartsNextFrameAndEndsExactlyOnTime) {
    Transform* t = MakeTransform();
    int completed = 0;
    Tweens::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Action<>::Bind(nullptr, [&] {
        ++completed;
    }));
    // Making the tween changes nothing yet; the first step already counts in full, so two steps of
    // 0.25 s give 1.5.
    EXPECT_EQ(ScaleX(t), 1);
    Steps(2, 0.25f);
    EXPECT_FLOAT_EQ(ScaleX(t), 1.5f);
    Steps(1, 0.25f);
    EXPECT_EQ(completed, 0);
    Steps(1, 0.25f);
    EXPECT_EQ(ScaleX(t), 2.0f) << "completion sets the exact end value";
    EXPECT_EQ(completed, 1);
    // Stepping on past the end shows that the callback does not repeat and that the finished tween
    // is let go.
    Steps(3, 0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, YoyoLoopsGoOutAndBackWithTheEasing) {
    Transform* t = MakeTransform();
    // Each loop lasts 0.5 s. The way back runs the same curve in reverse, so its half-way value is
    // 1.05 again; easing afresh from 1.2 would give 1.15.
    Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(ScaleX(t), 1 + 0.2f * 0.25f);  // in-quad at half way
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(ScaleX(t), 1.2f);
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(ScaleX(t), 1 + 0.2f * 0.25f);
    Steps(1, 0.25f);
    EXPECT_EQ(ScaleX(t), 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompletion) {
    Transform* t = MakeTransform();
    int done = 0;
    auto count = Action<>::Bind(nullptr, [&] { ++done; });
    Tweens::Scale(t, 3.0f, 1.0f).OnComplete(count);
    Tweens::LocalMove(t, {5, 0, 0}, 1.0f).OnComplete(count);
    Step(0.25f);
    EXPECT_EQ(Tweens::Kill(t), 2);
    // Two seconds is longer than either tween, so a survivor would have completed by now.
    Steps(8, 0.25f);
    EXPECT_EQ(done, 0) << "a kill without completion makes no callback";
    EXPECT_LT(ScaleX(t), 3.0f);

    Tweens::Scale(t, 3.0f, 1.0f).OnComplete(count);
    Step(0.25f);
    // Killing with completion jumps to the end value and calls back at once, with no further step.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(ScaleX(t), 3.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTimeStandsStill) {
    Transform* a = MakeTransform();
    Transform* b = MakeTransform();
    engine().clock().SetTimeScale(0);
    // SetUpdate(true) puts the tween on unscaled time, so it advances although the time scale is
    // 0.
    Tweens::Scale(a, 2.0f, 0.5f).SetUpdate(true);
    Tweens::Scale(b, 2.0f, 0.5f);
    Steps(2, 0.25f);
    EXPECT_EQ(ScaleX(a), 2.0f);
    EXPECT_EQ(ScaleX(b), 1.0f);
}

TEST_F(TweenTest, DelayRelativeSpeedBasedAndIncrementalOptions) {
    Transform* t = MakeTransform();
    t->SetLocalPosition({1, 0, 0});
    // Relative makes the target 1 + 2 = 3. The delay uses up the first two steps, and the
    // one-second move takes the next four.
    Tweens::LocalMove(t, {2, 0, 0}, 1.0f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
    Steps(2, 0.25f);
    EXPECT_EQ(t->localPosition().x, 1) << "still in the delay";
    Steps(4, 0.25f);
    EXPECT_EQ(t->localPosition().x, 3);

    Tweens::LocalMove(t, {7, 0, 0}, 2.0f).SetSpeedBased().SetEase(Ease::Linear);  // 4 units at 2 per second
    Steps(4, 0.25f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    Steps(4, 0.25f);
    EXPECT_EQ(t->localPosition().x, 7);

    // Each incremental loop starts where the last one ended: 3 loops of 90 degrees make 270 after
    // 1.5 s.
    Tweens::LocalRotate(t, {0, 0, 90}, 0.5f).SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear);
    Steps(6, 0.25f);
    EXPECT_FLOAT_EQ(t->localEulerAngles().z, 270);
}

TEST_F(TweenTest, SequencesPlayTheirItemsInPlace) {
    Transform* t = MakeTransform();
    std::vector<std::string> trace;
    auto note = [&](std::string s) { return Action<>::Bind(nullptr, [&trace, s] { trace.push_back(s); }); };
    // The move joins the first scale at 0 s, the interval fills 0.5 to 1.0 s, and the last scale
    // runs from 1.0 to 1.5 s.
    Tweens::Sequence()
        .AppendCallback(note("start"))
        .Append(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMove(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(note("middle"))
        .Append(Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete(note("done"));
    Step(0.25f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(ScaleX(t), 1.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
    Steps(3, 0.25f);  // 1.0 s: interval over
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "middle"}));
    EXPECT_EQ(ScaleX(t), 2.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(t), 1.5f) << "the second scale starts from where the first ended";
    Step(0.25f);
    EXPECT_EQ(ScaleX(t), 1.0f);
    EXPECT_EQ(trace.back(), "done");
}

TEST_F(TweenTest, ARestartingSequenceRewindsToItsFirstItem) {
    Transform* t = MakeTransform();
    Tweens::Sequence()
        .Append(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    Steps(4, 0.25f);
    EXPECT_EQ(ScaleX(t), 3.0f);
    // The second round starts again from scale 1 and reaches 1.5; without the rewind it would go
    // from 3 towards 2 and show 2.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(t), 1.5f);
    Steps(3, 0.25f);
    EXPECT_EQ(ScaleX(t), 3.0f);
}

TEST_F(TweenTest, PunchSwingsAndSettlesOnTheStartValue) {
    Transform* t = MakeTransform();
    float peak = 1;
    Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 1.0f, 4, 1).OnUpdate(Action<>::Bind(nullptr, [&] {
        peak = std::max(peak, t->localScale().x);
    }));
    float low = 1;
    for (int i = 0; i < 20; ++i) {
        Step(0.05f);
        low = std::min(low, t->localScale().x);
    }
    EXPECT_GT(peak, 1.3f);
    EXPECT_LT(low, 0.9f) << "elasticity 1 swings to the other side too";
    EXPECT_EQ(t->localScale(), Vec3::One());
}

TEST_F(TweenTest, DelayedCallsUseRealTimeAndTweensOfDestroyedTargetsVanish) {
    engine().clock().SetTimeScale(0);
    int calls = 0;
    Tweens::DelayedCall(0.5f, Action<>::Bind(nullptr, [&] { ++calls; }));
    // The last argument, false, ties this call to scaled time, so it stays pending while the scale
    // is 0 and only the first call counts.
    Tweens::DelayedCall(0.5f, Action<>::Bind(nullptr, [&] { ++calls; }), false);
    Steps(3, 0.25f);
    EXPECT_EQ(calls, 1);
    engine().clock().SetTimeScale(1);

    Transform* t = MakeTransform();
    int completed = 0;
    Tweens::Scale(t, 2.0f, 0.5f).OnComplete(Action<>::Bind(nullptr, [&] { ++completed; }));
    Destroy(t->gameObject());
    Steps(4, 0.25f);
    EXPECT_EQ(completed, 0);

    // A completion callback bound to a destroyed object is skipped.
    Transform* u = MakeTransform();
    GameObject* listener = engine().scene().CreateGameObject("Listener");
    // The callback belongs to the listener, not to the tween's target, so the scale still reaches
    // 2 after the listener is gone.
    Tweens::Scale(u, 2.0f, 0.5f).OnComplete(Action<>::Bind(listener, [&] { ++completed; }));
    Destroy(listener);
    Steps(4, 0.25f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(ScaleX(u), 2.0f);
}

}  // namespace
}  // namespace lb
