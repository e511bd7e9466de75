// Level 1 of the main campaign: drag the picture onto the one right spot.
#pragma once

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"

namespace lb {

/// Wrong, then home (after 0.15 s).
using Level1ItemDragAndDrop =
    DropItem<"Level1ItemDragAndDrop", AfterRelease::WrongThenHome, kShortWrongWaitMs, "wrongGO">;
/// Takes any level-1 item at rest, onto itself.
using Level1Handle = DropHandle<"Level1Handle", Level1ItemDragAndDrop, 0, "Win">;

}  // namespace lb
