// Level 13 of the main campaign: the right piece fits once it is turned a quarter turn clockwise.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class GameObject;

class Level13ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level13ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level13ItemDragAndDrop>& f);

    Ref<GameObject> incorrectGO;

    /// Wrong, then home (after 0.2 s).
    void OnEndDrag(PointerEventData& e) override;
    Coroutine I_BackPos();
};

class Level13Handle : public DropHandleBase {
public:
    LB_OBJECT(Level13Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level13Handle>& f);

    /// Takes any level-13 item at rest, onto itself, turned by -90 degrees.
    void OnTriggerStay2D(Collider2D* other) override;
    void OnCompletedLevelHandle() override;
};

}  // namespace lb
