// Tweens: animate a value over time with an easing, loops, yoyo, delays, sequences and punches.
//
//     Tweens::Scale(tf, Vec3::All(1.2f), 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo)
//         .OnComplete(done);
//
// A tween takes its start value when it first updates, in the tween phase of the frame after the one that
// made it, and advances by that frame's scaled time (or real time, with SetUpdate(true)). Completion sets
// the exact end value, then calls OnComplete. A tween whose target is destroyed is dropped silently.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Action.h"
#include "platform/tween/Ease.h"

namespace lb {

class Transform;
class RectTransform;
class Graphic;
class Clock;

enum class LoopType { Restart, Yoyo, Incremental };

/// A running tween or sequence. Internal state; reach it through TweenHandle.
class Tween {
public:
    virtual ~Tween() = default;

    Ref<Object> target;
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool relative = false;
    bool speedBased = false;
    Action<> onComplete;
    Action<> onUpdate;

    std::int64_t createdFrame = 0;
    bool started = false;
    bool killed = false;
    bool nested = false;  // inside a sequence, which drives it
    float delayElapsed = 0;
    float elapsed = 0;  // since the delay ended

    /// Total length of all loops after the delay; infinite for endless loops.
    float FullDuration() const {
        return loops < 0 ? std::numeric_limits<float>::infinity() : duration * float(loops);
    }
    /// Captures start values (relative and speed-based settings apply here). Called once.
    virtual void Startup() {}
    /// Applies the state at `time` seconds into the loops (0..FullDuration()).
    virtual void Goto(float time);

protected:
    /// Applies eased progress `t` of loop number `loop`.
    virtual void Apply(float t, int loop) = 0;
};

/// A handle to a tween; every setter is ignored once the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    /// loops < 0 repeats forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    /// The end value is added to the start value.
    TweenHandle& SetRelative(bool relative = true);
    /// The duration is read as units per second.
    TweenHandle& SetSpeedBased(bool speedBased = true);
    /// True: advance by real time, also while the time scale is 0.
    TweenHandle& SetUpdate(bool unscaledTime);
    TweenHandle& OnComplete(Action<> action);
    TweenHandle& OnUpdate(Action<> action);

    /// Stops the tween; with `complete`, it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;
    /// Seconds advanced since its delay ended.
    float Elapsed() const;
    std::shared_ptr<Tween> Lock() const { return tween_.lock(); }

private:
    template <class F>
    TweenHandle& With(F&& f) {
        if (auto t = tween_.lock(); t && !t->killed) f(*t);
        return *this;
    }
    std::weak_ptr<Tween> tween_;
};

/// A handle to a sequence: tweens and callbacks placed on one timeline, played as one tween.
class SequenceHandle : public TweenHandle {
public:
    using TweenHandle::TweenHandle;
    /// After everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween);
    /// At the start of the last appended item.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(Action<> action);
    SequenceHandle& InsertCallback(float at, Action<> action);
};

/// Runs every top-level tween in the frame's tween phase.
class TweenManager {
public:
    explicit TweenManager(Clock& clock) : clock_(clock) {}

    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);
    void Update();
    /// Kills the tweens whose target is `target`; with `complete` they jump to their end first. Returns
    /// how many there were.
    int Kill(const Object* target, bool complete = false);
    void Complete(Tween& tween);
    void KillAll();
    int ActiveCount(const Object* target = nullptr) const;
    /// Takes a tween out of the top level because a sequence now drives it.
    void Nest(Tween& tween);

private:
    void Advance(Tween& tween, float dt);

    Clock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    bool sweep_ = false;
    bool updating_ = false;
};

/// Tween factories over the running engine.
namespace Tweens {
TweenHandle Float(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration);
TweenHandle Vector2(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float duration);
TweenHandle Vector3(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                    float duration);
TweenHandle ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration);

TweenHandle Move(Transform* t, Vec3 end, float duration);
TweenHandle LocalMove(Transform* t, Vec3 end, float duration);
TweenHandle Scale(Transform* t, Vec3 end, float duration);
TweenHandle Scale(Transform* t, float end, float duration);
TweenHandle Rotate(Transform* t, Vec3 endEuler, float duration);
TweenHandle LocalRotate(Transform* t, Vec3 endEuler, float duration);
/// The anchored position of a UI layout rectangle (both axes, or one).
TweenHandle AnchorPos(RectTransform* t, Vec2 end, float duration);
TweenHandle AnchorPosX(RectTransform* t, float end, float duration);
TweenHandle AnchorPosY(RectTransform* t, float end, float duration);
/// The colour of a UI graphic, or only its alpha.
TweenHandle GraphicColor(Graphic* g, Color end, float duration);
TweenHandle Fade(Graphic* g, float alpha, float duration);

/// Swings the value away by `punch` and back, `vibrato` times a second, ending where it started.
/// `elasticity` 1 swings as far to the other side, 0 only back to the start.
TweenHandle Punch(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch,
                  float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

/// Calls `action` after `delay` seconds, of real time unless `ignoreTimeScale` is false.
TweenHandle DelayedCall(float delay, Action<> action, bool ignoreTimeScale = true);
SequenceHandle Sequence(Object* target = nullptr);

/// Stops every tween of the target without completing it (unless asked); returns how many.
int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);
}  // namespace Tweens

}  // namespace lb
