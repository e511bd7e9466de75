// Image drawing.
#include "platform/ui/Image.h"

#include "platform/render/RenderContext.h"

#include <cmath>
#include <string>
#include "platform/scene/FieldCodec.h"

namespace lb {

// Draws a sprite over the element's pixel corners, tinted by its colour, state tint and group
// alpha. Draw picks one of three ways: a flat quad without a sprite, a nine-slice picture when
// there is a border, or else the plain sprite. Keeping proportions shrinks the corners first, so
// it affects both sprite paths.
void Image::Reflect(FieldsOf<Image>& f) {
    f.Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("sliceBorder", &Image::sliceBorder)
        .Field("borderScale", &Image::borderScale);
}

void Image::Draw(RenderContext& rc, float alpha) {
    Vec2 q[4];
    ScreenQuad(rc, q);
    const Color tint{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
                     color.a * stateTint.a * alpha};
    if (!sprite) {
        rc.FillQuad(q, tint);
        return;
    }
    if (preserveAspect) {
        const Vec2 own = sprite->pixelSize();
        const float w = (q[2] - q[1]).Length(), h = (q[0] - q[1]).Length();
        if (own.x > 0 && own.y > 0 && w > 0 && h > 0) {
            // The smaller ratio makes the whole sprite fit. A 100x50 sprite in a 200x200 quad
            // gives k = 2, so fx = 1 and fy = 0.5, and the quad shrinks about its centre to
            // 200x100.
            const float k = std::min(w / own.x, h / own.y);
            const float fx = (own.x * k) / w, fy = (own.y * k) / h;
            const Vec2 c = (q[0] + q[2]) * 0.5f;
            for (Vec2& p : q) p = c + Vec2{(p.x - c.x) * fx, (p.y - c.y) * fy};
        }
    }
    if (sliceBorder > 0) {
        const int w = int(std::lround((q[2] - q[1]).Length())), h = int(std::lround((q[0] - q[1]).Length()));
        const int corner = int(std::lround(sliceBorder * borderScale * rc.canvasScale()));
        // The key names what the picture depends on besides w and h, which are passed separately.
        // The sprite's version is part of it so that a changed sprite gets a new key.
        const std::string key = "sliced:" + std::to_string(sprite->InstanceId()) + ":" +
                                std::to_string(sprite->version()) + ":" + std::to_string(sliceBorder) + ":" +
                                std::to_string(corner);
        const Sprite* s = sprite.Get();
        // The callback captures local variables by reference, so it is valid only until Draw
        // returns.
        rc.DrawPicture(
            key, w, h, [&] { return s->RasteriseSliced(w, h, sliceBorder, corner); }, q, tint);
        return;
    }
    rc.DrawSprite(sprite.Get(), q, tint);
}

}  // namespace lb
