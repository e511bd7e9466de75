// Wrong-answer feedback.
#include "levels/dragdrop/WrongAnswer.h"

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/LevelSounds.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace lb {

namespace {

void EndPulse(DragAndDropBase* item, const Ref<GameObject>& marker, AfterWrong after) {
    // A handle may have taken the item while this pulse ran (a quick second drop): it stays where it was put.
    if (after == AfterWrong::BackHome && item->isCanDrag) item->BackToStart();
    if (marker) marker->SetActive(false);
}

}  // namespace

Coroutine WrongAnswerFeedback(DragAndDropBase* item, float wait, Ref<GameObject> marker, AfterWrong after) {
    co_await WaitForSeconds(wait);
    if (!item->isCanDrag) co_return;
    PlayOnce(AudioType::CLICK_WRONG);
    if (!marker) {
        EndPulse(item, marker, after);
        co_return;
    }
    marker->SetActive(true);
    const TweenHandle pulse =
        Tweens::Scale(marker->transform(), 1.2f, 0.2f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Tweens::Sequence(item).Append(pulse).OnComplete(
        Action<>::Bind(item, [item, marker, after] { EndPulse(item, marker, after); }));
}

}  // namespace lb
