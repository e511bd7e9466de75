// Level 10 of the main campaign: bring the right tool (a mask that lights what is hidden) to the spot.
#pragma once

#include "levels/dragdrop/AnswerType.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class GameObject;
class RectTransform;

class Level10ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level10ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level10ItemDragAndDrop>& f);

    Ref<GameObject> wrongGO;
    AnswerType type = AnswerType::None;

    /// Wrong in place (after 0.15 s).
    void OnEndDrag(PointerEventData& e) override;
    Coroutine I_Wrong();
};

class Level10Handle : public DropHandleBase {
public:
    LB_OBJECT(Level10Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level10Handle>& f);

    /// Shown on the win.
    Ref<GameObject> objectsHideGO;
    /// Where the accepted item is put.
    Ref<RectTransform> anchor;

    /// Takes a resting level-10 item of type MaskRange, at the anchor.
    void OnTriggerStay2D(Collider2D* other) override;
    void OnCompletedLevelHandle() override;
};

}  // namespace lb
