// Level 1.
#include "levels/dragdrop/Level1.h"

#include "core/LevelManager.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

void Level1ItemDragAndDrop::Reflect(FieldsOf<Level1ItemDragAndDrop>& f) {
    f.Field("wrongGO", &Level1ItemDragAndDrop::wrongGO).Requires<Collider2D>();
}

void Level1ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
    StartCoroutine(I_BackPos());
}

Coroutine Level1ItemDragAndDrop::I_BackPos() {
    return WrongAnswerFeedback(this, kShortWrongWait, wrongGO, AfterWrong::BackHome);
}

void Level1Handle::Reflect(FieldsOf<Level1Handle>&) {}

void Level1Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level1ItemDragAndDrop>(other);
    if (!item || item->isDragging || isDone) return;
    Accept(*item, Position());
    OnCompletedLevelHandle();
}

void Level1Handle::OnCompletedLevelHandle() {
    Log::Error("Win");
    DropHandleBase::OnCompletedLevelHandle();
    LevelManager::RunWinSequence();
}

}  // namespace lb
