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
    /// Nine-slice: with a border (in sprite pixels), the corners keep their shape whatever the rectangle's
    /// size; a sprite pixel of the border is one canvas unit times `borderScale`.
    float sliceBorder = 0;
    float borderScale = 1;

    void Draw(RenderContext& rc, float alpha) override;
};

}  // namespace lb
