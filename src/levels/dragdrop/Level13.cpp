// Level 13.
#include "levels/dragdrop/Level13.h"

#include "core/LevelManager.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

void Level13ItemDragAndDrop::Reflect(FieldsOf<Level13ItemDragAndDrop>& f) {
    f.Field("incorrectGO", &Level13ItemDragAndDrop::incorrectGO).Requires<Collider2D>();
}

void Level13ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
    StartCoroutine(I_BackPos());
}

Coroutine Level13ItemDragAndDrop::I_BackPos() {
    return WrongAnswerFeedback(this, kLongWrongWait, incorrectGO, AfterWrong::BackHome);
}

void Level13Handle::Reflect(FieldsOf<Level13Handle>&) {}

void Level13Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level13ItemDragAndDrop>(other);
    if (!item || item->isDragging || isDone) return;
    Accept(*item, Position());
    Turn(*item, -90);
    OnCompletedLevelHandle();
}

void Level13Handle::OnCompletedLevelHandle() {
    Log::Error("WIN LEVEL");
    DropHandleBase::OnCompletedLevelHandle();
    LevelManager::RunWinSequence();
}

}  // namespace lb
