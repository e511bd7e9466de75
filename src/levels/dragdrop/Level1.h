// Level 1 of the main campaign: drag the picture onto the one right spot.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong, then home (after 0.15 s).
class Level1ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level1ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level1ItemDragAndDrop>& f);
    Level1ItemDragAndDrop() : DragAndDropBase(AfterRelease::WrongThenHome, kShortWrongWait) {}

    /// Hidden until a wrong drop shows it.
    Ref<GameObject> wrongGO;
    GameObject* WrongMarker() const override { return wrongGO.Get(); }
};

/// Takes any level-1 item at rest, onto itself.
class Level1Handle : public DropHandleBase {
    LB_OBJECT(Level1Handle, DropHandleBase)
    Level1Handle() : DropHandleBase("Win", true) {}
    DragAndDropBase* ItemIn(const Component* c) const override { return ItemOn<Level1ItemDragAndDrop>(c); }
};

}  // namespace lb
