// Level 2 of the main campaign: rest the right tool (a mask that reveals what is hidden) on the spot.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Stays where it is released.
class Level2ItemDragAndDrop : public DragAndDropBase {
    LB_OBJECT(Level2ItemDragAndDrop, DragAndDropBase)
    static void Reflect(FieldsOf<Level2ItemDragAndDrop>& f);
    Level2ItemDragAndDrop() : DragAndDropBase(AfterRelease::Stay, kShortWrongWait) {}
};

/// Done by a resting level-2 item of type MaskRange, which is neither moved nor locked.
class Level2Handle : public DropHandleBase {
    LB_OBJECT(Level2Handle, DropHandleBase)
    Level2Handle() : DropHandleBase("WIN LEVEL", true, AnswerType::MaskRange) {}
    DragAndDropBase* ItemIn(const Component* c) const override { return ItemOn<Level2ItemDragAndDrop>(c); }
    void OnAccept(DragAndDropBase&) override { isDone = true; }
};

}  // namespace lb
