// Delayed calls and the done pulse.
#include "foundation/GameUltility.h"

#include "foundation/EventsKey.h"
#include "foundation/Observer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace lb {

// Makes callbacks run later, after a coroutine's wait or at the end of a scale tween, and posts
// the click block on the event bus. DoScaleYoyo blocks clicks, prepares the target and hands over
// to PlayPulse, which can also be used alone. Nothing is stored here: a pending callback lives in
// the owner's coroutine or in the tween. With a null owner the callback is dropped.
void GameUltility::DelayCall(Component* owner, float waitTime, Action<> callback) {
    if (owner) owner->StartCoroutine(DelayTask(std::move(callback), waitTime));
}

// Both parameters are taken by value so that the coroutine keeps its own copies across the wait,
// after DelayCall has returned.
Coroutine GameUltility::DelayTask(Action<> callback, float waitTime) {
    co_await WaitForSeconds(waitTime);
    callback.Invoke();
}

void GameUltility::BlockClick() {
    if (Observer* bus = Observer::Instance()) bus->InvokeEvent(EventsKey::BLOCK_CLICK, false);
}

void GameUltility::DoScaleYoyo(Transform* tf, Action<> onComplete) {
    // Clicks are blocked even when tf is null; in that case onComplete is not called.
    BlockClick();
    if (!tf) return;
    tf->gameObject()->SetActive(true);
    // The kill comes before the reset: a tween left running would write over the scale of 1, and
    // the pulse would then start from, and return to, some size in between.
    Tweens::Kill(tf, false);
    tf->SetLocalScale(Vec3::One());
    PlayPulse(tf, std::move(onComplete));
}

void GameUltility::PlayPulse(Transform* tf, Action<> onComplete) {
    Tweens::Scale(tf, 1.2f, 0.5f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(std::move(onComplete));
}

}  // namespace lb
