// Edge collider geometry.
#include "platform/physics/EdgeCollider2D.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

// Keeps the polyline and hands it to the sink as edges with the collider's offset added, calling
// GeometryChanged after new points are stored.
void EdgeCollider2D::Reflect(FieldsOf<EdgeCollider2D>& f) {
    f.Field("points", &EdgeCollider2D::points_);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    GeometryChanged();
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink) const {
    // A copy, so that repeated builds do not add the offset to `points_` again.
    std::vector<Vec2> line = points_;
    for (Vec2& p : line) p = p + offset();
    sink.Edges(line);
}

}  // namespace lb
