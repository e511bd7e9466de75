// Level 24.
#include "levels/dragdrop/Level24.h"

#include "levels/dragdrop/LevelSounds.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

void Level24Handle::OnAccept(DragAndDropBase& item) {
    PlayOnce(AudioType::CLICK_RIGHT);
    // Reparented before Accept, so that the zero position given there is relative to this target.
    item.gameObject()->SetParent(gameObject(), false);
    Accept(item, {0, 0});
}

// Without a manager the level is never reported as done.
bool Level24Handle::IsLevelDone() const {
    const Level24Manager* manager = Level24Manager::instance.Get();
    return manager && manager->IsWin();
}

void Level24Handle::OnCompletedLevelHandle() {
    Log::Error("WIN  level");
    DropHandleBase::OnCompletedLevelHandle();
}

void Level24Manager::Reflect(FieldsOf<Level24Manager>& f) {
    f.Field("listAllItems", &Level24Manager::listAllItems);
}

// Only the targets in `listAllItems` count, so a target missing from that list does not hold up
// the win.
bool Level24Manager::IsWin() const {
    return DropHandleBase::AllDone(listAllItems);
}

}  // namespace lb
