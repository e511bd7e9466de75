// Level 7 of the main campaign: give the sad man what cheers him up.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong in place (after 0.15 s).
using Level7ItemDragAndDrop =
    DropItem<"Level7ItemDragAndDrop", AfterRelease::WrongInPlace, kShortWrongWaitMs, "wrongGO">;

/// Takes any level-7 item at rest: the item goes out of sight and the happy picture replaces the sad one.
class Level7Handle : public DropHandleFor<Level7ItemDragAndDrop> {
    LB_OBJECT(Level7Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level7Handle>& f);
    Level7Handle() : DropHandleFor("WIN LEVEL", true) {}

    /// The pictures before and after.
    Ref<GameObject> sadManGO;
    Ref<GameObject> hpManGO;

    void OnAccept(DragAndDropBase& item) override;
};

}  // namespace lb
