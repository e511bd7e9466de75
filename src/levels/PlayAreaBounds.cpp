// Keeping dragged pieces inside the play area.
#include "levels/PlayAreaBounds.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

struct Bounds {
    Vec2 min, max;
};

/// The box around a rectangle's corners in canvas space (a turned item's too).
Bounds WorldBounds(const RectTransform& rect) {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    Bounds b{corners[0].XY(), corners[0].XY()};
    for (const Vec3& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

/// How far [lo, hi] must move to lie inside [areaLo, areaHi]; to the area's middle when it is longer.
float ShiftInto(float lo, float hi, float areaLo, float areaHi) {
    if (hi - lo > areaHi - areaLo) return (areaLo + areaHi - lo - hi) / 2;
    if (lo < areaLo) return areaLo - lo;
    if (hi > areaHi) return areaHi - hi;
    return 0;
}

}  // namespace

Vec2 ShiftInside(const RectTransform& item, const RectTransform& area, Vec2 moved) {
    Bounds i = WorldBounds(item);
    i.min = i.min + moved;
    i.max = i.max + moved;
    const Bounds room = WorldBounds(area);
    return {ShiftInto(i.min.x, i.max.x, room.min.x, room.max.x),
            ShiftInto(i.min.y, i.max.y, room.min.y, room.max.y)};
}

}  // namespace lb
