// Physics2D: scene queries of the engine's physics world, each with a fixed, documented result order.
//
// Queries see colliders where the last physics step or transform sync (PhysicsWorld::SyncTransforms) put
// them, and only the colliders of the filter's space; positions are in that space's units.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"

namespace lb {

class Physics2D {
public:
    /// Every collider containing the point (edges have no inside). Order: nearest the camera first, that is
    /// by increasing z of the collider's world position; equal z by the most recently enabled collider
    /// first (a later sibling, drawn over an earlier one, comes first).
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, const QueryFilter& filter = {});
    /// Every collider the segment from `start` to `end` touches, one hit each (where it enters). Order: by
    /// distance from `start`, ties as OverlapPointAll. A collider containing `start` is hit at fraction 0.
    static std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, const QueryFilter& filter = {});
    /// Every collider overlapping the circle, in the order of OverlapPointAll.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     const QueryFilter& filter = {});
};

}  // namespace lb
