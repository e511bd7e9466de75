// Level 7.
#include "levels/dragdrop/Level7.h"

#include "core/LevelManager.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

namespace {

constexpr Vec2 kOutOfSight{-10000, 100};

}  // namespace

void Level7ItemDragAndDrop::Reflect(FieldsOf<Level7ItemDragAndDrop>& f) {
    f.Field("wrongGO", &Level7ItemDragAndDrop::wrongGO).Requires<Collider2D>();
}

void Level7ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
    StartCoroutine(I_Wrong());
}

Coroutine Level7ItemDragAndDrop::I_Wrong() {
    return WrongAnswerFeedback(this, kShortWrongWait, wrongGO, AfterWrong::StayInPlace);
}

void Level7Handle::Reflect(FieldsOf<Level7Handle>& f) {
    f.Field("sadManGO", &Level7Handle::sadManGO).Field("hpManGO", &Level7Handle::hpManGO);
}

void Level7Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level7ItemDragAndDrop>(other);
    if (!item || item->isDragging || isDone) return;
    Accept(*item, kOutOfSight);
    if (sadManGO) sadManGO->SetActive(false);
    if (hpManGO) hpManGO->SetActive(true);
    OnCompletedLevelHandle();
}

void Level7Handle::OnCompletedLevelHandle() {
    Log::Error("WIN LEVEL");
    DropHandleBase::OnCompletedLevelHandle();
    LevelManager::RunWinSequence();
}

}  // namespace lb
