// Tween kinds (values, punches, sequences) and the per-frame tween phase.
#include "platform/tween/Tween.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace lb {

namespace {
/// The loop that `time` falls in; a loop owns its end, so an exact boundary still shows the loop's end.
int LoopAt(float time, float duration, int loops) {
    // Rounding up and subtracting one puts a boundary in the loop it closes: with duration 0.5,
    // time 1.0 gives loop 1, while 1.01 gives loop 2. The duration test also prevents a division
    // by zero.
    int loop = time <= 0 || duration <= 0 ? 0 : int(std::ceil(time / duration)) - 1;
    // Time past the end stays in the last loop; a negative count has no last loop and skips the
    // cap.
    if (loops > 0 && loop >= loops) loop = loops - 1;
    return loop < 0 ? 0 : loop;
}
}  // namespace

void Tween::Goto(float time) {
    // A zero-length tween has no progress to divide out, so it lands directly on its final state.
    // With Yoyo and 2 loops the last loop is number 1, a return trip, so that state is the start
    // value.
    if (duration <= 0) {
        const int last = loops > 0 ? loops - 1 : 0;
        Apply(loopType == LoopType::Yoyo && last % 2 == 1 ? 0.0f : 1.0f, last);
        return;
    }
    int loop = LoopAt(time, duration, loops);
    // The clamp absorbs rounding in the subtraction and holds times beyond the last loop at its
    // end.
    float t = std::clamp((time - float(loop) * duration) / duration, 0.0f, 1.0f);
    // Mirroring before easing makes the return trip retrace the same curve backwards, instead of
    // easing afresh from the end value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    Apply(Evaluate(ease, t), loop);
}

namespace {

float Distance(float a, float b) {
    return std::fabs(b - a);
}
float Distance(Vec2 a, Vec2 b) {
    return (b - a).Length();
}
float Distance(Vec3 a, Vec3 b) {
    return (b - a).Length();
}
float Distance(Color a, Color b) {
    const Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

// Blends from a captured start value to an end value through the caller's getter and setter. The
// getter is read once, in Startup, so later outside changes to the value are overwritten by the
// next Apply.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Startup() override {
        start_ = get_();
        // Must precede the speed step, which needs the absolute end to measure the distance. From
        // here on end_ is absolute.
        if (relative) end_ = start_ + end_;
        if (speedBased) {
            // Until now duration held units per second. Going from 0 to 10 at 5 gives 2 seconds; a
            // speed of zero or less gives duration 0, which Goto treats as an immediate jump to
            // the end.
            const float speed = duration;
            duration = speed > 0 ? Distance(start_, end_) / speed : 0;
        }
    }

protected:
    void Apply(float t, int loop) override {
        T from = start_, to = end_;
        // Each loop continues where the previous one stopped: for 0 to 10, loop 2 runs from 20 to
        // 30.
        if (loopType == LoopType::Incremental && loop > 0) {
            const T change = end_ - start_;
            from = start_ + change * float(loop);
            to = from + change;
        }
        set_(Lerp(from, to, t));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{}, end_;
};

/// Keyframes away from the origin and back with decaying amplitude, each leg eased out.
class PunchTween final : public Tween {
public:
    PunchTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int vibrato,
               float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          vibrato_(vibrato),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
        // The legs are eased one by one in Apply, so overall progress defaults to linear to keep
        // their time shares as computed.
        ease = Ease::Linear;
    }

    // Builds the legs as offsets from the origin. A punch of length 1 with vibrato 10, duration
    // 0.5 and elasticity 1 gives 5 legs, aimed at 1, -0.8, 0.6, -0.4 and 0 along the punch
    // direction. It needs the final duration, so it cannot run in the constructor.
    void Startup() override {
        origin_ = get_();
        // Two legs are the minimum: one out and one back.
        const int legs = std::max(2, int(float(vibrato_) * duration));
        const float length = punch_.Length();
        // A zero punch has no direction; dividing by its length would spread NaN into the target
        // value.
        const Vec3 dir = length > 0 ? punch_ / length : Vec3{};
        const float decay = length / float(legs);
        float sum = 0;
        for (int i = 0; i < legs; ++i) {
            Vec3 to;
            // The last leg aims exactly at the origin, so the value ends where it began whatever
            // the decay adds up to.
            if (i == legs - 1) {
                to = {};
            } else if (i == 0) {
                to = punch_;
            } else {
                const float amount = length - decay * float(i);
                // Odd legs swing to the opposite side, scaled by elasticity; at 0 they stop at the
                // origin.
                to = i % 2 == 1 ? dir * (-amount * elasticity_) : dir * amount;
            }
            // Later legs get more time, so the swing slows as it fades. With 5 legs the weights
            // are 0.2 to 1.0 and sum to 3, making the first leg 1/15 of the duration and the last
            // 1/3.
            const float weight = float(i + 1) / float(legs);
            keys_.push_back({to, weight});
            sum += weight;
        }
        // Scales the shares to add up to 1, which lets Apply compare them directly with t.
        for (auto& k : keys_) k.share /= sum;
    }

protected:
    // Walks the legs, adding up their shares until it finds the one containing t, then eases
    // within that leg from the previous target. The loop number is ignored, so each loop repeats
    // the same swing.
    void Apply(float t, int) override {
        Vec3 from{};
        float at = 0;
        for (const Key& k : keys_) {
            // The last leg also takes a t that rounding left just beyond the summed shares.
            if (t <= at + k.share || &k == &keys_.back()) {
                const float local = k.share > 0 ? std::clamp((t - at) / k.share, 0.0f, 1.0f) : 1.0f;
                set_(origin_ + Lerp(from, k.to, Evaluate(Ease::OutQuad, local)));
                return;
            }
            from = k.to;
            at += k.share;
        }
        set_(origin_);
    }

private:
    // A target offset from the origin, and the fraction of the duration spent reaching it.
    struct Key {
        Vec3 to;
        float share;
    };
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 punch_, origin_;
    int vibrato_;
    float elasticity_;
    std::vector<Key> keys_;
};

/// A timeline of nested tweens and callbacks. Each nested tween is applied only when its own time changes:
/// items ahead of the playhead rewind first (latest first), then the reached ones play forward in order, so
/// that the item under the playhead always has the last word on a value.
class SequenceTween final : public Tween {
public:
    void Place(float at, std::shared_ptr<Tween> tween) {
        // Set here as well as in TweenManager::Nest, so a placed tween is marked as driven by the
        // sequence.
        tween->nested = true;
        items_.push_back({at, std::move(tween), {}, -1});
        Grow();
    }
    void PlaceCallback(float at, Action<> callback) {
        items_.push_back({at, nullptr, std::move(callback), -1});
        Grow();
    }
    void Shift(float seconds) {
        // Moving lastStart along with the items keeps a later Join aligned with the same item.
        for (auto& item : items_) item.at += seconds;
        duration += seconds;
        lastStart += seconds;
    }
    void Extend(float seconds) {
        // The gap counts as the last appended item, so a Join after it starts where the gap
        // begins.
        lastStart = duration;
        duration += seconds;
    }
    float lastStart = 0;  // where Join places the next item

    // Maps time to a local position on the timeline, then updates the items in two passes. Both
    // follow placement order, backwards and then forwards; items_ is not sorted by time. Since
    // this replaces the base Goto, the sequence's own ease has no effect, while its children still
    // use theirs.
    void Goto(float time) override {
        const int loop = LoopAt(time, duration, loops);
        float local = std::clamp(time - float(loop) * duration, 0.0f, duration);
        // Yoyo runs the timeline backwards on odd loops, and the children rewind with it.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
        if (loop != loop_) {
            loop_ = loop;
            if (loopType != LoopType::Yoyo) playhead_ = -1;  // a restarted loop fires its callbacks again
        }
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->tween && Start(*it) > local) Play(*it, local);
        for (auto& item : items_) {
            if (!item.tween) {
                // The interval excludes the old playhead and includes the new position, so a
                // callback fires once as the playhead passes it. It cannot fire while the playhead
                // moves backwards. The initial -1 lets a callback at time 0 fire.
                if (item.at > playhead_ && item.at <= local) item.callback.Invoke();
            } else if (Start(item) <= local) {
                Play(item, local);
            }
        }
        playhead_ = local;
    }

protected:
    // Required by the base class but not used for output: Goto does the work.
    void Apply(float, int) override {}

private:
    struct Item {
        float at = 0;
        std::shared_ptr<Tween> tween;  // null for a callback
        Action<> callback;
        float lastTime = -1;  // the nested tween's last applied time; -1 while never reached
    };

    // The manager does not advance nested tweens, so a child's own delay has to be counted here as
    // an offset on the timeline.
    static float Start(const Item& item) { return item.at + item.tween->delay; }

    // Stretches the duration to the latest item end and never shortens it, so trailing intervals
    // survive.
    void Grow() {
        for (const auto& item : items_) {
            const float end = item.tween ? Start(item) + item.tween->FullDuration() : item.at;
            duration = std::max(duration, end);
        }
    }

    // Brings one child to the sequence's local time, starting it if needed.
    void Play(Item& item, float local) {
        Tween& t = *item.tween;
        const float start = Start(item);
        if (local < start && item.lastTime < 0) return;  // never reached: leave the value alone
        // Starting on first reach, not on placement, lets a second move of the same object pick up
        // the value the first one left behind.
        if (!t.started) {
            t.started = true;
            t.Startup();
        }
        // A playhead before the start clamps to 0, which restores the child's start value when
        // rewinding.
        const float time = std::clamp(local - start, 0.0f, t.FullDuration());
        // A finished child stays at its full time and is skipped here, so it does not overwrite a
        // later child on the same value. With two 1-second moves appended, local 1.5 writes only
        // the second.
        if (time == item.lastTime) return;
        item.lastTime = time;
        t.Goto(time);
    }

    std::vector<Item> items_;
    float playhead_ = -1;
    int loop_ = 0;
};

std::shared_ptr<Tween> Make(std::shared_ptr<Tween> tween, Object* target, float duration) {
    tween->target = target;
    // Remembers that a target was given. Once the object is gone the reference reads as null, and
    // this flag tells that apart from a tween made without a target.
    tween->hasTarget = target != nullptr;
    tween->duration = duration;
    return Engine::Current().tweens().Add(std::move(tween));
}

// The returned handle holds a weak reference; the manager's list owns the tween, or a sequence
// after nesting.
template <class T>
TweenHandle MakeValue(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                      float duration) {
    return TweenHandle(
        Make(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end), target, duration));
}

}  // namespace

// ---- TweenHandle ----

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return With([&](Tween& t) { t.ease = ease; });
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    return With([&](Tween& t) {
        // Zero loops would make the full duration 0, so it is read as one.
        t.loops = loops == 0 ? 1 : loops;
        t.loopType = type;
    });
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    return With([&](Tween& t) { t.delay = std::max(0.0f, seconds); });
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    return With([&](Tween& t) { t.relative = relative; });
}
TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    return With([&](Tween& t) { t.speedBased = speedBased; });
}
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    return With([&](Tween& t) { t.unscaled = unscaledTime; });
}
TweenHandle& TweenHandle::OnComplete(Action<> action) {
    // Replaces an action set earlier; the actions do not add up.
    return With([&](Tween& t) { t.onComplete = std::move(action); });
}
TweenHandle& TweenHandle::OnUpdate(Action<> action) {
    return With([&](Tween& t) { t.onUpdate = std::move(action); });
}

void TweenHandle::Kill(bool complete) {
    auto t = tween_.lock();
    // An ended tween is left alone, so killing it again cannot call OnComplete twice.
    if (!t || t->killed) return;
    if (complete && !t->nested)
        Engine::Current().tweens().Complete(*t);
    else
        t->killed = true;
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && !t->killed;
}

float TweenHandle::Elapsed() const {
    auto t = tween_.lock();
    return t ? t->elapsed : 0;
}

// ---- SequenceHandle ----

namespace {
// Gives null for an ended or plain tween. The raw pointer does not keep the sequence alive; the
// manager's list or a parent sequence does, so callers use it at once and do not store it.
SequenceTween* AsSequence(const TweenHandle& h) {
    auto t = h.Lock();
    return t && !t->killed ? dynamic_cast<SequenceTween*>(t.get()) : nullptr;
}
}  // namespace

namespace {
/// Moves `tween` from the top level into the sequence, at the time `when` gives for it.
template <class When>
void Nest(const SequenceHandle& sequence, const TweenHandle& tween, When when) {
    auto* seq = AsSequence(sequence);
    auto child = tween.Lock();
    // A tween that already sits in a sequence is refused, as two timelines would otherwise drive
    // it.
    if (!seq || !child || child->nested) return;
    Engine::Current().tweens().Nest(*child);
    // The start time is computed before Place grows the duration, so Append sees the old end of
    // the timeline.
    seq->Place(when(*seq), child);
}
}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // The assignment both records and returns the start. With duration 2, a 1-second tween starts
    // at 2 and the duration grows to 3; a Join after it also starts at 2.
    Nest(*this, tween, [](SequenceTween& seq) { return seq.lastStart = seq.duration; });
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    Nest(*this, tween, [](SequenceTween& seq) { return seq.lastStart; });
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
    // Leaves lastStart alone, so a following Join still aligns with the last appended item.
    Nest(*this, tween, [at](SequenceTween&) { return at; });
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto* seq = AsSequence(*this)) seq->Extend(std::max(0.0f, seconds));
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (auto* seq = AsSequence(*this)) seq->Shift(std::max(0.0f, seconds));
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Action<> action) {
    // A callback does not move lastStart either; Join after it goes to the earlier tween or
    // interval.
    if (auto* seq = AsSequence(*this)) seq->PlaceCallback(seq->duration, std::move(action));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, Action<> action) {
    if (auto* seq = AsSequence(*this)) seq->PlaceCallback(at, std::move(action));
    return *this;
}

// ---- TweenManager ----

std::shared_ptr<Tween> TweenManager::Add(std::shared_ptr<Tween> tween) {
    // Update skips tweens stamped with the current frame, so a new one first moves in the next
    // frame.
    tween->createdFrame = clock_.FrameCount();
    tweens_.push_back(tween);
    return tween;
}

void TweenManager::Nest(Tween& tween) {
    tween.nested = true;
    // The entry is only marked here and erased by the next sweep, because this can run from a
    // callback while Update is walking the list.
    sweep_ = true;
}

// Spends dt on the delay first, then on the tween itself, and completes it once its full duration
// is reached.
void TweenManager::Advance(Tween& t, float dt) {
    if (!t.started) {
        t.delayElapsed += dt;
        if (t.delayElapsed + kTimeEpsilon < t.delay) return;
        // Time beyond the delay carries into the tween: delay 0.5 with 0.53 elapsed leaves 0.03.
        // The lower bound covers a start that the epsilon allowed slightly early.
        dt = std::max(0.0f, t.delayElapsed - t.delay);
        t.started = true;
        t.Startup();
    }
    t.elapsed += dt;
    // An endless pulse keeps its clock small so that float time stays precise over a long session.
    const float cycle = 2 * t.duration;
    // The cycle spans two loops, so the remainder keeps Yoyo's direction. Incremental is excluded
    // because its value depends on the loop number, which wrapping would reset.
    if (t.loops < 0 && t.loopType != LoopType::Incremental && cycle > 0 && t.elapsed > 1000 * cycle)
        t.elapsed = std::fmod(t.elapsed, cycle);
    const float full = t.FullDuration();
    // An endless tween has an infinite full duration and never gets in here. The finishing frame
    // calls onComplete but not onUpdate.
    if (t.elapsed + kTimeEpsilon >= full) {
        t.elapsed = full;
        Complete(t);
        return;
    }
    t.Goto(t.elapsed);
    t.onUpdate.Invoke();
}

void TweenManager::Complete(Tween& t) {
    if (t.killed) return;
    // A tween ended before its first update still needs its start value, or relative and
    // speed-based settings would not be resolved.
    if (!t.started) {
        t.started = true;
        t.Startup();
    }
    // An endless tween has no final time, so it stops at the end of its first loop.
    t.Goto(std::isinf(t.FullDuration()) ? t.duration : t.FullDuration());
    // Marked before the callback runs, so a Kill from inside onComplete finds the tween already
    // ended.
    t.killed = true;
    sweep_ = true;
    t.onComplete.Invoke();
}

void TweenManager::Update() {
    const std::int64_t frame = clock_.FrameCount();
    const float scaled = clock_.DeltaTime(), real = clock_.UnscaledDeltaTime();
    // Callbacks may add tweens during the pass. The count is fixed up front, and access goes by
    // index because growth can move the vector's storage.
    const std::size_t count = tweens_.size();
    updating_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        // The list only grows during the pass (kills are swept after it), so the tween stays alive.
        Tween* t = tweens_[i].get();
        if (t->killed || t->nested || t->createdFrame >= frame) continue;
        // The target was destroyed: drop the tween before its getter or setter can run, without
        // calling onComplete.
        if (t->hasTarget && !t->target) {
            t->killed = true;
            sweep_ = true;
            continue;
        }
        Advance(*t, t->unscaled ? real : scaled);
    }
    updating_ = false;
    if (sweep_) {
        // Nested tweens leave the list here but live on through the sequence's own reference.
        std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
        sweep_ = false;
    }
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Tweens without a target also read as null, so a null argument would otherwise match them.
    if (!target) return 0;
    int n = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copy holds the tween while its completion callback runs, even if that callback
        // changes the list.
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->killed || t->nested || t->target.Get() != target) continue;
        ++n;
        if (complete)
            Complete(*t);
        else
            t->killed = true;
    }
    if (n) sweep_ = true;
    return n;
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->killed = true;
    // During Update the list must keep its size, so the tweens are only marked and the sweep at
    // the end of the pass removes them.
    if (!updating_) tweens_.clear();
    sweep_ = true;
}

int TweenManager::ActiveCount(const Object* target) const {
    return int(std::count_if(tweens_.begin(), tweens_.end(), [target](const auto& t) {
        // A null target counts every live top-level tween; nested ones are represented by their
        // sequence.
        return !t->killed && !t->nested && (!target || t->target.Get() == target);
    }));
}

// ---- factories ----

namespace Tweens {

TweenHandle Float(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration) {
    return MakeValue<float>(target, std::move(get), std::move(set), end, duration);
}
TweenHandle Vector2(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float duration) {
    return MakeValue<Vec2>(target, std::move(get), std::move(set), end, duration);
}
TweenHandle Vector3(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                    float duration) {
    return MakeValue<Vec3>(target, std::move(get), std::move(set), end, duration);
}
TweenHandle ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration) {
    return MakeValue<Color>(target, std::move(get), std::move(set), end, duration);
}

TweenHandle Move(Transform* t, Vec3 end, float duration) {
    // The lambdas hold the raw pointer, also passed as the target so that Update can check it
    // before running a top-level tween. The other transform and graphic factories follow the same
    // pattern.
    return Vector3(
        t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}
TweenHandle LocalMove(Transform* t, Vec3 end, float duration) {
    return Vector3(
        t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end, duration);
}
TweenHandle Scale(Transform* t, Vec3 end, float duration) {
    return Vector3(
        t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration);
}
TweenHandle Scale(Transform* t, float end, float duration) {
    return Scale(t, Vec3::All(end), duration);
}
// Blends the three angles as plain numbers, not along the shortest turn: from a reading of 350 to
// 10 it goes back through 180.
TweenHandle Rotate(Transform* t, Vec3 endEuler, float duration) {
    return Vector3(
        t, [t] { return t->eulerAngles(); }, [t](Vec3 v) { t->SetEulerAngles(v); }, endEuler, duration);
}
TweenHandle LocalRotate(Transform* t, Vec3 endEuler, float duration) {
    return Vector3(
        t, [t] { return t->localEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); }, endEuler,
        duration);
}

TweenHandle AnchorPos(RectTransform* t, Vec2 end, float duration) {
    return Vector2(
        t, [t] { return t->anchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); }, end, duration);
}
TweenHandle AnchorPosX(RectTransform* t, float end, float duration) {
    return Float(
        t, [t] { return t->anchoredPosition().x; },
        [t](float x) {
            // Reads y afresh on each write, so a separate tween can move y at the same time.
            t->SetAnchoredPosition({x, t->anchoredPosition().y});
        },
        end, duration);
}
TweenHandle AnchorPosY(RectTransform* t, float end, float duration) {
    return Float(
        t, [t] { return t->anchoredPosition().y; },
        [t](float y) {
            t->SetAnchoredPosition({t->anchoredPosition().x, y});
        },
        end, duration);
}
TweenHandle GraphicColor(Graphic* g, Color end, float duration) {
    return ColorTo(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}
TweenHandle Fade(Graphic* g, float alpha, float duration) {
    return Float(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

TweenHandle Punch(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch,
                  float duration, int vibrato, float elasticity) {
    return TweenHandle(
        Make(std::make_shared<PunchTween>(std::move(get), std::move(set), punch, vibrato, elasticity), target,
             duration));
}
TweenHandle PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
        elasticity);
}
TweenHandle PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, punch, duration,
        vibrato, elasticity);
}

TweenHandle DelayedCall(float delay, Action<> action, bool ignoreTimeScale) {
    SequenceHandle seq = Sequence(nullptr);
    // The interval gives an otherwise empty sequence its length, and the action runs on
    // completion. A negative delay counts as 0 and fires in the next frame's tween phase. With no
    // target, Tweens::Kill cannot reach it; use the returned handle.
    seq.AppendInterval(delay).OnComplete(std::move(action)).SetUpdate(ignoreTimeScale);
    return seq;
}

SequenceHandle Sequence(Object* target) {
    // Starts with duration 0 and grows as items are placed. Fill it in the frame that creates it:
    // an empty one completes at its first update, and later calls on the handle are ignored.
    return SequenceHandle(Make(std::make_shared<SequenceTween>(), target, 0));
}

int Kill(const Object* target, bool complete) {
    return Engine::Current().tweens().Kill(target, complete);
}
// A null target asks whether anything at all is running.
bool IsTweening(const Object* target) {
    return Engine::Current().tweens().ActiveCount(target) > 0;
}

}  // namespace Tweens

}  // namespace lb
