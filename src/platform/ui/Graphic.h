// Graphic: the base of drawn UI elements (images, labels). A graphic with `raycastTarget` takes pointer
// events.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class RectTransform;
class RenderContext;

class Graphic : public Component {
public:
    LB_OBJECT(Graphic, Component)
    static void Reflect(FieldsOf<Graphic>& f);

    Color color;
    bool raycastTarget = true;
    /// A colour multiplied in at drawing time (a button's pressed and disabled looks), not saved.
    Color stateTint;

    RectTransform* rectTransform() const;

    /// Draws itself; `alpha` is the product of the ray-blocking groups' alphas above it.
    virtual void Draw(RenderContext& rc, float alpha) = 0;
    /// The element's corners on screen in pixels (top-left origin): bottom left, top left, top right,
    /// bottom right.
    void ScreenQuad(const RenderContext& rc, Vec2 out[4]) const;
};

}  // namespace lb
