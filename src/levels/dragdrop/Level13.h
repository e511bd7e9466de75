// Level 13 of the main campaign: the right piece fits once it is turned a quarter turn clockwise.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong, then home (after 0.2 s).
using Level13ItemDragAndDrop =
    DropItem<"Level13ItemDragAndDrop", AfterRelease::WrongThenHome, kLongWrongWaitMs, "incorrectGO">;
/// Takes any level-13 item at rest, onto itself, turned by -90 degrees.
using Level13Handle = DropHandle<"Level13Handle", Level13ItemDragAndDrop, -90>;

}  // namespace lb
