// Level 13 of the main campaign: the right piece fits once it is turned a quarter turn clockwise.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong, then home (after 0.2 s).
class Level13ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level13ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level13ItemDragAndDrop>& f);
    Level13ItemDragAndDrop() : DragAndDropBase(AfterRelease::WrongThenHome, kLongWrongWait) {}

    Ref<GameObject> incorrectGO;
    GameObject* WrongMarker() const override { return incorrectGO.Get(); }
};

/// Takes any level-13 item at rest, onto itself, turned by -90 degrees.
class Level13Handle : public DropHandleBase {
    LB_OBJECT(Level13Handle, DropHandleBase)
    Level13Handle() : DropHandleBase("WIN LEVEL", true) { turn = -90; }
    DragAndDropBase* ItemIn(const Component* c) const override { return ItemOn<Level13ItemDragAndDrop>(c); }
};

}  // namespace lb
