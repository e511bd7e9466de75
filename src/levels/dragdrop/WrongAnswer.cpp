// Wrong-answer feedback.
#include "levels/dragdrop/WrongAnswer.h"

#include "foundation/Vibration.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace lb {

namespace {

// Gives a released item its wrong answer once its wait is over and no handle has answered it.
// WrongAnswerFeedback signals first, then hands the marker to PulseMarker; with or without a
// marker, EndPulse comes last and decides whether the item jumps home.
void EndPulse(DragAndDropBase* item) {
    // A handle may have taken the item while this pulse ran (a quick second drop): it stays where it was put.
    if (item->afterRelease == AfterRelease::WrongThenHome && item->isCanDrag) item->BackToStart();
}

}  // namespace

void SignalWrongAnswer() {
    PlayOnce(AudioType::CLICK_WRONG);
    Vibration::OnWrongAnswer();
}

void PulseMarker(Component* owner, GameObject* marker, float halfSeconds, Action<> onEnd) {
    marker->SetActive(true);
    // Two yoyo loops make one swing out and one back, so halfSeconds of 0.2 gives a pulse of 0.4
    // s.
    const TweenHandle pulse = Tweens::Scale(marker->transform(), 1.2f, halfSeconds)
                                  .SetEase(Ease::InQuad)
                                  .SetLoops(2, LoopType::Yoyo);
    // Kept as a Ref and tested at the end, because the marker may be gone by the time the pulse
    // completes.
    const Ref<GameObject> shown = marker;
    Tweens::Sequence(owner).Append(pulse).OnComplete(Action<>::Bind(owner, [shown, onEnd] {
        if (shown) shown->SetActive(false);
        onEnd();
    }));
}

Coroutine WrongAnswerFeedback(DragAndDropBase* item) {
    co_await WaitForSeconds(item->wrongWait);
    // Tested after the wait, which gives a handle under the item time to take it.
    if (item->IsAnswered()) co_return;
    SignalWrongAnswer();
    GameObject* marker = item->WrongMarker();
    if (!marker) {
        EndPulse(item);
        co_return;
    }
    PulseMarker(item, marker, kWrongPulseSeconds, Action<>::Bind(item, [item] { EndPulse(item); }));
}

}  // namespace lb
