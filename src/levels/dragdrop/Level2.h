// Level 2 of the main campaign: rest the right tool (a mask that reveals what is hidden) on the spot.
#pragma once

#include "levels/dragdrop/AnswerType.h"
#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

class Level2ItemDragAndDrop : public DragAndDropBase {
public:
    LB_OBJECT(Level2ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level2ItemDragAndDrop>& f);

    AnswerType type = AnswerType::None;

    /// Stays where it is released.
    void OnEndDrag(PointerEventData& e) override;
};

class Level2Handle : public DropHandleBase {
public:
    LB_OBJECT(Level2Handle, DropHandleBase)
    static void Reflect(FieldsOf<Level2Handle>& f);

    /// Done by a resting level-2 item of type MaskRange, which is neither moved nor locked.
    void OnTriggerStay2D(Collider2D* other) override;
    void OnCompletedLevelHandle() override;
};

}  // namespace lb
