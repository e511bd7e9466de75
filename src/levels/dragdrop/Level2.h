// Level 2 of the main campaign: rest the right tool (a mask that reveals what is hidden) on the spot.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Stays where it is released.
using Level2ItemDragAndDrop = DropItem<"Level2ItemDragAndDrop", AfterRelease::Stay>;

/// Done by a resting level-2 item of type MaskRange, which is neither moved nor locked.
class Level2Handle : public DropHandleFor<Level2ItemDragAndDrop> {
    LB_OBJECT(Level2Handle, DropHandleBase)
    Level2Handle() : DropHandleFor("WIN LEVEL", true, AnswerType::MaskRange) {}
    void OnAccept(DragAndDropBase&) override { isDone = true; }
};

}  // namespace lb
