// Circle collider geometry.
#include "platform/physics/CircleCollider2D.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

// Holds a circle's radius, rebuilds the shapes when it is set, and passes it to the sink with the
// offset.
void CircleCollider2D::Reflect(FieldsOf<CircleCollider2D>& f) {
    f.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const {
    sink.Circle(offset(), radius_);
}

}  // namespace lb
