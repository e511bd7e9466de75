// Capsule collider geometry.
#include "platform/physics/CapsuleCollider2D.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

// Holds a capsule's size and direction, rebuilds the shapes when either is set, and hands both to
// the sink with the offset.
void CapsuleCollider2D::Reflect(FieldsOf<CapsuleCollider2D>& f) {
    f.Field("size", &CapsuleCollider2D::size_).Field("direction", &CapsuleCollider2D::direction_);
}

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    GeometryChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    // Turning the capsule moves its round ends, so existing shapes no longer fit.
    GeometryChanged();
}

void CapsuleCollider2D::BuildShapes(ShapeSink& sink) const {
    sink.Capsule(offset(), size_, direction_);
}

}  // namespace lb
