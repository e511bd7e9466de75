// BoxCollider2D: a rectangle of `size` centred on `offset`.
#pragma once

#include "platform/physics/Collider2D.h"

namespace lb {

class BoxCollider2D : public Collider2D {
public:
    LB_OBJECT(BoxCollider2D, Collider2D)
    static void Reflect(FieldsOf<BoxCollider2D>& f);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    void BuildShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace lb
