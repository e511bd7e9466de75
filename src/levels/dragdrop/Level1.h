// Level 1 of the main campaign: drag the picture onto the one right spot.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class GameObject;

class Level1ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level1ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level1ItemDragAndDrop>& f);

    /// Hidden until a wrong drop shows it.
    Ref<GameObject> wrongGO;

    /// Wrong, then home (after 0.15 s).
    void OnEndDrag(PointerEventData& e) override;
    Coroutine I_BackPos();
};

class Level1Handle : public DropHandleBase {
public:
    LB_OBJECT(Level1Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level1Handle>& f);

    /// Takes any level-1 item at rest, onto itself.
    void OnTriggerStay2D(Collider2D* other) override;
    void OnCompletedLevelHandle() override;
};

}  // namespace lb
