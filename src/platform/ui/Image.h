// Image: a sprite (or a flat colour when it has none) stretched over its rectangle.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace lb {

class Image : public Graphic {
public:
    LB_OBJECT(Image, Graphic)
    static void Reflect(FieldsOf<Image>& f);

    Ref<Sprite> sprite;
    /// Fits the sprite inside the rectangle keeping its proportions.
    bool preserveAspect = false;

    void Draw(RenderContext& rc, float alpha) override;
};

}  // namespace lb
