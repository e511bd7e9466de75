// Debug outlines of the colliders, for the renderer to draw over the scene when level authors switch it on.
#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace lb {

class Collider2D;

enum class DebugShapeKind { Trigger, Static, Kinematic, Dynamic, Sleeping };

struct DebugShape {
    /// Outline points in the collider's space (world units, or canvas units when `canvasSpace`).
    std::vector<Vec2> points;
    /// False for an edge segment: the last point is not joined to the first.
    bool closed = true;
    bool canvasSpace = false;
    DebugShapeKind kind = DebugShapeKind::Static;
    const Collider2D* collider = nullptr;
};

/// A colour per kind, for renderers that have no preference.
struct DebugShapeColor {
    float r, g, b, a;
};
DebugShapeColor DebugColorOf(DebugShapeKind kind);

}  // namespace lb
