// Cut geometry: outlines, polylines and textured triangle meshes split along a straight line.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"

namespace lb {

/// A world line seen from one object's local space. `Side(p)` is the signed distance of the local point p
/// from the line, in world units: positive above the line (larger world y), negative below. A vertical
/// line has no "below" of its own: its right side (larger world x) counts as below.
struct CutLine {
    double nx = 0, ny = 0, c = 0;
    double Side(Vec2 p) const { return nx * p.x + ny * p.y + c; }
};

/// The world line through `a` and `b` in the space whose local-to-world matrix is `localToWorld`; none
/// when the two points coincide.
std::optional<CutLine> LocalCutLine(const Mat4& localToWorld, Vec2 a, Vec2 b);

/// Points closer to the line than this (world units) lie on it and belong to both sides.
inline constexpr double kOnLine = 1e-5;

/// One closed outline split in two. A side the line does not reach is empty.
struct OutlineSplit {
    std::vector<Vec2> above, below;
    /// How often the outline passes from one side to the other: 0 or 2 for a convex outline.
    int crossings = 0;
    /// The farthest distance of the outline from the line on each side (world units, 0 when none).
    double aboveDepth = 0, belowDepth = 0;
};
/// Crossing points closer than `distance` to an end of their edge are moved onto that end, so that the
/// physics world's welding of near points cannot shift the seam differently on the two sides. `ax` and `ay`
/// are the local axes in the units of `distance`.
struct SeamSnap {
    Vec2 ax{1, 0}, ay{0, 1};
    double distance = 0;
};
OutlineSplit SplitOutline(std::span<const Vec2> outline, const CutLine& line, const SeamSnap& snap = {});

/// An open polyline split into the runs above and below the line.
struct PolylineSplit {
    std::vector<std::vector<Vec2>> above, below;
    double aboveDepth = 0, belowDepth = 0;
};
PolylineSplit SplitPolyline(std::span<const Vec2> points, const CutLine& line);

/// Triangles with texture coordinates (one per vertex).
struct CutMesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
};

/// A mesh split in two. A point where the line crosses an edge is made once and shared by every triangle
/// on that edge, with the same position and texture coordinates on both sides, so the seam has no gap and
/// the picture runs on across it. Triangles with indices out of range are left out.
struct MeshSplit {
    CutMesh above, below;
    double aboveDepth = 0, belowDepth = 0;
};
MeshSplit SplitMesh(const CutMesh& mesh, const CutLine& line);

/// Outlines that stand in for round colliders when the line crosses them (counter-clockwise).
std::vector<Vec2> CircleOutline(Vec2 center, float radius, int segments);
std::vector<Vec2> CapsuleOutline(Vec2 center, Vec2 size, CapsuleDirection2D direction, int segments);

}  // namespace lb
