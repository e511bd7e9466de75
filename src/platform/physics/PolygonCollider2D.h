// PolygonCollider2D: a closed outline, concave allowed, split into convex pieces when it is built.
//
// Outline points closer than 2.5 mm (after conversion to metres) are merged and collinear points dropped,
// with an information line naming the object; an outline with nothing usable left is refused with an error
// line naming the object, and the collider then has no shapes.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace lb {

class PolygonCollider2D : public Collider2D {
public:
    LB_OBJECT(PolygonCollider2D, Collider2D)
    static void Reflect(FieldsOf<PolygonCollider2D>& f);

    /// The outline in the object's local units, before `offset`.
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void BuildShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace lb
