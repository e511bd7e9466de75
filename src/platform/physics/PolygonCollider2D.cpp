// Polygon collider geometry.
#include "platform/physics/PolygonCollider2D.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

void PolygonCollider2D::Reflect(FieldsOf<PolygonCollider2D>& f) {
    f.Field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    GeometryChanged();
}

// Shifts a copy of the outline, so points_ stays free of the offset and building again, after
// SetPoints for instance, does not add the offset twice.
void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
    std::vector<Vec2> outline = points_;
    for (Vec2& p : outline) p = p + offset();
    sink.Polygon(outline);
}

}  // namespace lb
