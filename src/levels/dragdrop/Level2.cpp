// Level 2.
#include "levels/dragdrop/Level2.h"

#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

void Level2ItemDragAndDrop::Reflect(FieldsOf<Level2ItemDragAndDrop>& f) {
    f.Field("type", &Level2ItemDragAndDrop::type).Requires<Collider2D>();
}

void Level2ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
}

void Level2Handle::Reflect(FieldsOf<Level2Handle>&) {}

void Level2Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level2ItemDragAndDrop>(other);
    if (!item || item->isDragging || isDone || item->type != AnswerType::MaskRange) return;
    isDone = true;
    OnCompletedLevelHandle();
}

void Level2Handle::OnCompletedLevelHandle() {
    Log::Error("WIN LEVEL");
    DropHandleBase::OnCompletedLevelHandle();
    LevelManager::RunWinSequence();
}

}  // namespace lb
