// Level 21.
#include "levels/dragdrop/Level21.h"

#include "levels/dragdrop/LevelSounds.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Adapts the inherited acceptance to slots whose choice depends on the previous placement. ItemIn
// filters out placed items, Takes compares kinds, and OnAccept records the kind that the next
// untyped slot will refuse. That kind lives in the manager, shared by all slots, and the manager
// also decides the win.
DragAndDropBase* Level21Handle::ItemIn(const Component* c) const {
    auto* item = ItemOn<Level21ItemDragAndDrop>(c);
    return item && item->isCanDrag ? item : nullptr;  // a placed item is not judged again
}

bool Level21Handle::Takes(const DragAndDropBase& item) const {
    if (type != AnswerType::None) return item.type == type;
    const Level21Manager* manager = Level21Manager::instance.Get();
    // After kind A goes on an untyped slot, another A is refused but B fits, and then A fits
    // again.
    return item.type != (manager ? manager->firstItemType : AnswerType::None);
}

void Level21Handle::OnAccept(DragAndDropBase& item) {
    if (type != AnswerType::None) Log::Error("LEVEL 21 CALL");
    Accept(item, Position());
    PlayOnce(AudioType::CLICK_RIGHT);
    // Typed slots leave the record alone, so filling one does not change what untyped slots
    // refuse.
    if (type == AnswerType::None)
        if (Level21Manager* manager = Level21Manager::instance.Get()) manager->firstItemType = item.type;
}

bool Level21Handle::IsLevelDone() const {
    const Level21Manager* manager = Level21Manager::instance.Get();
    // Asked after Accept has marked this slot done, so the last slot counts itself; without a
    // manager the level is not won.
    return manager && manager->IsWin();
}

void Level21Manager::Reflect(FieldsOf<Level21Manager>& f) {
    f.Field("listAllItems", &Level21Manager::listAllItems)
        .Field("firstItemType", &Level21Manager::firstItemType);
}

bool Level21Manager::IsWin() const {
    return DropHandleBase::AllDone(listAllItems);
}

}  // namespace lb
