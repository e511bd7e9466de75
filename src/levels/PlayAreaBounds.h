// How far a layout rectangle must move to lie wholly inside a level's play area, for the pieces a player
// drags.
#pragma once

#include "platform/math/Vector.h"

namespace lb {

class RectTransform;

/// The canvas-space shift that brings the box around `item`'s corners, moved by `moved`, inside the box
/// around `area`'s (along an axis where the item is longer than the area, to the area's middle); zero when
/// it is inside.
Vec2 ShiftInside(const RectTransform& item, const RectTransform& area, Vec2 moved = {});

}  // namespace lb
