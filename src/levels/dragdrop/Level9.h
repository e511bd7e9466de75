// Level 9 of the main campaign: the right piece fits once it is turned upside down.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong, then home (after 0.2 s).
using Level9ItemDragAndDrop =
    DropItem<"Level9ItemDragAndDrop", AfterRelease::WrongThenHome, kLongWrongWaitMs, "incorrectGO">;
/// Takes any level-9 item at rest, onto itself, turned by -180 degrees.
using Level9Handle = DropHandle<"Level9Handle", Level9ItemDragAndDrop, -180>;

}  // namespace lb
