// Level 7 of the main campaign: give the sad man what cheers him up.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class GameObject;

class Level7ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level7ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level7ItemDragAndDrop>& f);

    Ref<GameObject> wrongGO;

    /// Wrong in place (after 0.15 s).
    void OnEndDrag(PointerEventData& e) override;
    Coroutine I_Wrong();
};

class Level7Handle : public DropHandleBase {
public:
    LB_OBJECT(Level7Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level7Handle>& f);

    /// The pictures before and after.
    Ref<GameObject> sadManGO;
    Ref<GameObject> hpManGO;

    /// Takes any level-7 item at rest: the item goes out of sight and the happy picture replaces the sad one.
    void OnTriggerStay2D(Collider2D* other) override;
    void OnCompletedLevelHandle() override;
};

}  // namespace lb
