// Level 9.
#include "levels/dragdrop/Level9.h"

#include "core/LevelManager.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

void Level9ItemDragAndDrop::Reflect(FieldsOf<Level9ItemDragAndDrop>& f) {
    f.Field("incorrectGO", &Level9ItemDragAndDrop::incorrectGO).Requires<Collider2D>();
}

void Level9ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
    StartCoroutine(I_BackPos());
}

Coroutine Level9ItemDragAndDrop::I_BackPos() {
    return WrongAnswerFeedback(this, kLongWrongWait, incorrectGO, AfterWrong::BackHome);
}

void Level9Handle::Reflect(FieldsOf<Level9Handle>&) {}

void Level9Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level9ItemDragAndDrop>(other);
    if (!item || item->isDragging || isDone) return;
    Accept(*item, Position());
    Turn(*item, -180);
    OnCompletedLevelHandle();
}

void Level9Handle::OnCompletedLevelHandle() {
    Log::Error("WIN LEVEL");
    DropHandleBase::OnCompletedLevelHandle();
    LevelManager::RunWinSequence();
}

}  // namespace lb
