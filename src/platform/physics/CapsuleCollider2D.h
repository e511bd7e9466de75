// CapsuleCollider2D: a box of `size` centred on `offset` whose two ends along `direction` are half circles.
#pragma once

#include "platform/physics/Collider2D.h"

namespace lb {

class CapsuleCollider2D : public Collider2D {
public:
    LB_OBJECT(CapsuleCollider2D, Collider2D)
    static void Reflect(FieldsOf<CapsuleCollider2D>& f);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void BuildShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace lb
