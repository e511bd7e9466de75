// Convex decomposition: outlines cleaned of degenerate points and split into pieces Box2D accepts.
//
// Box2D's polygon shape merges points closer than kWeldDistance and, when fewer than three points remain or
// they are collinear, silently makes a 2 m box. Everything here works in metres and only ever produces
// pieces that Box2D keeps exactly as given: at least three points, pairwise at least kWeldDistance apart,
// counter-clockwise, strictly convex, at most kMaxPolygonVertices points and an area of at least kMinArea.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace lb {

/// Box2D's weld distance (half its linear slop), in metres.
inline constexpr float kWeldDistance = 0.0025f;
/// b2_maxPolygonVertices.
inline constexpr int kMaxPolygonVertices = 8;
/// Pieces smaller than a 5 mm square are dropped: their mass and inertia would be noise.
inline constexpr float kMinArea = 0.005f * 0.005f;

using Polygon2D = std::vector<Vec2>;

struct Decomposition {
    /// Convex pieces, each ready for Box2D.
    std::vector<Polygon2D> pieces;
    /// Set when the outline was repaired (points merged or dropped, slivers left out); says what was done.
    std::string repaired;
    /// Set when nothing usable is left; says why. `pieces` is then empty.
    std::string rejected;
};

/// The convex hull of `points` exactly as Box2D's b2PolygonShape::Set would build it (weld, then gift
/// wrapping), or an empty polygon when Box2D would fall back to its box or the area is below kMinArea.
/// Fails when there are more than kMaxPolygonVertices points.
Polygon2D SafeConvexPolygon(std::span<const Vec2> points);

/// Splits a closed outline (either winding, concave allowed, the last point joined to the first) into
/// convex pieces: points closer than kWeldDistance to their neighbour are merged, collinear points and
/// spikes dropped, the rest ear-clipped into triangles that are then merged while the union stays convex
/// and within kMaxPolygonVertices. A self-intersecting outline still yields pieces, covering it roughly.
Decomposition DecomposeOutline(std::span<const Vec2> outline);

/// Twice the signed area (positive for counter-clockwise).
float SignedArea2(std::span<const Vec2> points);

}  // namespace lb
