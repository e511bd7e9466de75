// Level 7 of the main campaign: give the sad man what cheers him up.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong in place (after 0.15 s).
class Level7ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level7ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level7ItemDragAndDrop>& f);
    Level7ItemDragAndDrop() : DragAndDropBase(AfterRelease::WrongInPlace, kShortWrongWait) {}

    Ref<GameObject> wrongGO;
    GameObject* WrongMarker() const override { return wrongGO.Get(); }
};

/// Takes any level-7 item at rest: the item goes out of sight and the happy picture replaces the sad one.
class Level7Handle : public DropHandleBase {
    LB_OBJECT(Level7Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level7Handle>& f);
    Level7Handle() : DropHandleBase("WIN LEVEL", true) {}

    /// The pictures before and after.
    Ref<GameObject> sadManGO;
    Ref<GameObject> hpManGO;

    DragAndDropBase* ItemIn(const Component* c) const override { return ItemOn<Level7ItemDragAndDrop>(c); }
    void OnAccept(DragAndDropBase& item) override;
};

}  // namespace lb
