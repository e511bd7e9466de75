// Level 9 of the main campaign: the right piece fits once it is turned upside down.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong, then home (after 0.2 s).
class Level9ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level9ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level9ItemDragAndDrop>& f);
    Level9ItemDragAndDrop() : DragAndDropBase(AfterRelease::WrongThenHome, kLongWrongWait) {}

    Ref<GameObject> incorrectGO;
    GameObject* WrongMarker() const override { return incorrectGO.Get(); }
};

/// Takes any level-9 item at rest, onto itself, turned by -180 degrees.
class Level9Handle : public DropHandleBase {
    LB_OBJECT(Level9Handle, DropHandleBase)
    Level9Handle() : DropHandleBase("WIN LEVEL", true) { turn = -180; }
    DragAndDropBase* ItemIn(const Component* c) const override { return ItemOn<Level9ItemDragAndDrop>(c); }
};

}  // namespace lb
