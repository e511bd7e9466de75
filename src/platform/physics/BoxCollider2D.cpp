// Box collider geometry.
#include "platform/physics/BoxCollider2D.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

// Describes a rectangle to the physics shapes as a four-cornered outline around the collider's
// offset.
void BoxCollider2D::Reflect(FieldsOf<BoxCollider2D>& f) {
    f.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    GeometryChanged();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
    const Vec2 h = size_ * 0.5f, o = offset();
    // Size (4, 2) at offset (1, 0) gives corners from (-1, -1) to (3, 1).
    const Vec2 corners[4] = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    sink.Polygon(corners);
}

}  // namespace lb
