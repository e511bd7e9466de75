// CircleCollider2D: a circle of `radius` centred on `offset`.
#pragma once

#include "platform/physics/Collider2D.h"

namespace lb {

class CircleCollider2D : public Collider2D {
public:
    LB_OBJECT(CircleCollider2D, Collider2D)
    static void Reflect(FieldsOf<CircleCollider2D>& f);

    float radius() const { return radius_; }
    void SetRadius(float radius);

    void BuildShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace lb
