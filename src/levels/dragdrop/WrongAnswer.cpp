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

/// Everything a wrong answer makes the player hear or feel starts here.
void SignalWrongAnswer() {
    PlayOnce(AudioType::CLICK_WRONG);
    Vibration::OnWrongAnswer();
}

void EndPulse(DragAndDropBase* item, const Ref<GameObject>& marker) {
    // A handle may have taken the item while this pulse ran (a quick second drop): it stays where it was put.
    if (item->afterRelease == AfterRelease::WrongThenHome && item->isCanDrag) item->BackToStart();
    if (marker) marker->SetActive(false);
}

}  // namespace

Coroutine WrongAnswerFeedback(DragAndDropBase* item) {
    co_await WaitForSeconds(item->wrongWait);
    if (item->IsAnswered()) co_return;
    SignalWrongAnswer();
    const Ref<GameObject> marker = item->WrongMarker();
    if (!marker) {
        EndPulse(item, marker);
        co_return;
    }
    marker->SetActive(true);
    const TweenHandle pulse =
        Tweens::Scale(marker->transform(), 1.2f, 0.2f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Tweens::Sequence(item).Append(pulse).OnComplete(
        Action<>::Bind(item, [item, marker] { EndPulse(item, marker); }));
}

}  // namespace lb
