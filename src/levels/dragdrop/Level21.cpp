// Level 21.
#include "levels/dragdrop/Level21.h"

#include "core/LevelManager.h"
#include "levels/dragdrop/LevelSounds.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

void Level21ItemDragAndDrop::Reflect(FieldsOf<Level21ItemDragAndDrop>& f) {
    f.Field("wrongGO", &Level21ItemDragAndDrop::wrongGO)
        .Field("type", &Level21ItemDragAndDrop::type)
        .Requires<Collider2D>();
}

void Level21ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
    StartCoroutine(I_BackPos());
}

Coroutine Level21ItemDragAndDrop::I_BackPos() {
    return WrongAnswerFeedback(this, kShortWrongWait, wrongGO, AfterWrong::BackHome);
}

void Level21Handle::Reflect(FieldsOf<Level21Handle>& f) {
    f.Field("type", &Level21Handle::type);
}

void Level21Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level21ItemDragAndDrop>(other);
    if (!item || !item->isCanDrag || isDone || item->isDragging) return;
    Level21Manager* manager = Level21Manager::instance.Get();
    if (type == AnswerType::None) {
        const AnswerType last = manager ? manager->firstItemType : AnswerType::None;
        if (item->type == last) {
            item->BackToStart();
            return;
        }
        Take(*item);
        if (manager) manager->firstItemType = item->type;
    } else if (type == item->type) {
        Log::Error("LEVEL 21 CALL");
        Take(*item);
    } else {
        item->BackToStart();
        return;
    }
    if (manager && manager->IsWin()) OnCompletedLevelHandle();
}

void Level21Handle::Take(DragAndDropBase& item) {
    Accept(item, Position());
    PlayOnce(AudioType::CLICK_RIGHT);
}

void Level21Handle::OnCompletedLevelHandle() {
    Log::Error("WIN LEVEL");
    LevelManager::RunWinSequence();
}

void Level21Manager::Reflect(FieldsOf<Level21Manager>& f) {
    f.Field("listAllItems", &Level21Manager::listAllItems)
        .Field("firstItemType", &Level21Manager::firstItemType);
}

void Level21Manager::Awake() {
    instance = this;
}

bool Level21Manager::IsWin() const {
    return DropHandleBase::AllDone(listAllItems);
}

}  // namespace lb
