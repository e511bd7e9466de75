// Level 24.
#include "levels/dragdrop/Level24.h"

#include "core/LevelManager.h"
#include "levels/dragdrop/LevelSounds.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

void Level24ItemDragAndDrop::Reflect(FieldsOf<Level24ItemDragAndDrop>& f) {
    f.Field("type", &Level24ItemDragAndDrop::type)
        .Field("incorrectGO", &Level24ItemDragAndDrop::incorrectGO)
        .Requires<Collider2D>();
}

void Level24ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
    StartCoroutine(I_BackPos());
}

Coroutine Level24ItemDragAndDrop::I_BackPos() {
    return WrongAnswerFeedback(this, kLongWrongWait, incorrectGO, AfterWrong::BackHome);
}

void Level24Handle::Reflect(FieldsOf<Level24Handle>& f) {
    f.Field("type", &Level24Handle::type);
}

void Level24Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level24ItemDragAndDrop>(other);
    if (!item) return;
    if (!isDone) {
        if (item->type != type || item->isDragging) return;
        PlayOnce(AudioType::CLICK_RIGHT);
        item->gameObject()->SetParent(gameObject(), false);
        Accept(*item, {0, 0});
    }
    Level24Manager* manager = Level24Manager::instance.Get();
    if (manager && manager->IsWin() && manager->TakeWin()) {
        Log::Error("WIN  level");
        OnCompletedLevelHandle();
    }
}

void Level24Handle::OnCompletedLevelHandle() {
    Log::Error("WIN LEVEL");
    LevelManager::RunWinSequence();
}

void Level24Manager::Reflect(FieldsOf<Level24Manager>& f) {
    f.Field("listAllItems", &Level24Manager::listAllItems);
}

void Level24Manager::Awake() {
    instance = this;
}

bool Level24Manager::IsWin() const {
    return DropHandleBase::AllDone(listAllItems);
}

bool Level24Manager::TakeWin() {
    if (winAnnounced_) return false;
    winAnnounced_ = true;
    return true;
}

}  // namespace lb
