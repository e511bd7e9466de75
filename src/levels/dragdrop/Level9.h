// Level 9 of the main campaign: the right piece fits once it is turned upside down.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class GameObject;

class Level9ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level9ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level9ItemDragAndDrop>& f);

    Ref<GameObject> incorrectGO;

    /// Wrong, then home (after 0.2 s).
    void OnEndDrag(PointerEventData& e) override;
    Coroutine I_BackPos();
};

class Level9Handle : public DropHandleBase {
public:
    LB_OBJECT(Level9Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level9Handle>& f);

    /// Takes any level-9 item at rest, onto itself, turned by -180 degrees.
    void OnTriggerStay2D(Collider2D* other) override;
    void OnCompletedLevelHandle() override;
};

}  // namespace lb
