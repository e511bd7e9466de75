// EdgeCollider2D: an open polyline of two-sided segments (ground lines, walls). It has no inside: point
// queries never hit it.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace lb {

class EdgeCollider2D : public Collider2D {
public:
    LB_OBJECT(EdgeCollider2D, Collider2D)
    static void Reflect(FieldsOf<EdgeCollider2D>& f);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void BuildShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace lb
