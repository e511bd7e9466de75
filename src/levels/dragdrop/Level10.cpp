// Level 10.
#include "levels/dragdrop/Level10.h"

#include "core/LevelManager.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lb {

void Level10ItemDragAndDrop::Reflect(FieldsOf<Level10ItemDragAndDrop>& f) {
    f.Field("wrongGO", &Level10ItemDragAndDrop::wrongGO)
        .Field("type", &Level10ItemDragAndDrop::type)
        .Requires<Collider2D>();
}

void Level10ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
    StartCoroutine(I_Wrong());
}

Coroutine Level10ItemDragAndDrop::I_Wrong() {
    return WrongAnswerFeedback(this, kShortWrongWait, wrongGO, AfterWrong::StayInPlace);
}

void Level10Handle::Reflect(FieldsOf<Level10Handle>& f) {
    f.Field("objectsHideGO", &Level10Handle::objectsHideGO).Field("anchor", &Level10Handle::anchor);
}

void Level10Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level10ItemDragAndDrop>(other);
    if (!item || item->isDragging || isDone || item->type != AnswerType::MaskRange) return;
    Accept(*item, anchor ? anchor->anchoredPosition() : item->Position());
    OnCompletedLevelHandle();
}

void Level10Handle::OnCompletedLevelHandle() {
    Log::Error("WIN LEVEL");
    DropHandleBase::OnCompletedLevelHandle();
    if (objectsHideGO) objectsHideGO->SetActive(true);
    LevelManager::RunWinSequence();
}

}  // namespace lb
