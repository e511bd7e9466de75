// World sprites and sprite masks.
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/MaskCompositor.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace lb {

namespace {
// Places sprites and masks in the world and keeps the list of enabled masks. Both classes get
// their corners from OwnSize and Corners; Render then maps a sprite's corners to pixels and draws
// it plainly or through DrawMasked, depending on its mask interaction. Masks enter this list in
// OnEnable and leave it in OnDisable, and all() exposes it.
std::vector<SpriteMask*> masks;

void Corners(const Transform* t, Vec2 size, bool flipX, bool flipY, Vec3 out[4]) {
    const Mat4 m = t->LocalToWorldMatrix();
    float l = -size.x / 2, r = size.x / 2, b = -size.y / 2, top = size.y / 2;
    // Swapping the edges mirrors the picture: out[0] still stands for the picture's bottom left,
    // but now lies on the right.
    if (flipX) std::swap(l, r);
    if (flipY) std::swap(b, top);
    out[0] = m.MultiplyPoint({l, b, 0});
    out[1] = m.MultiplyPoint({l, top, 0});
    out[2] = m.MultiplyPoint({r, top, 0});
    out[3] = m.MultiplyPoint({r, b, 0});
}

Vec2 OwnSize(const Sprite* s, Vec2 size) {
    // Both sides must be positive for the set size to count; (3, 0) falls through to the sprite's
    // own. A 200 x 100 picture at 100 pixels per unit gives 2 x 1.
    if (size.x > 0 && size.y > 0) return size;
    if (!s || s->pixelsPerUnit <= 0) return {1, 1};
    return s->pixelSize() / s->pixelsPerUnit;
}
}  // namespace

void SpriteRenderer::Reflect(FieldsOf<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

Vec2 SpriteRenderer::LocalSize() const {
    return OwnSize(sprite.Get(), size);
}

void SpriteRenderer::GetWorldCorners(Vec3 out[4]) const {
    Corners(transform(), LocalSize(), flipX, flipY, out);
}

void SpriteRenderer::Render(RenderContext& rc) {
    if (!sprite) return;
    Vec3 w[4];
    GetWorldCorners(w);
    Vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = rc.WorldToPixel(w[i]);
    if (maskInteraction == SpriteMaskInteraction::None)
        rc.DrawSprite(sprite.Get(), q, color);
    else
        DrawMasked(rc, *sprite, q, color, maskInteraction == SpriteMaskInteraction::VisibleInsideMask);
}

void SpriteMask::Reflect(FieldsOf<SpriteMask>& f) {
    f.Field("sprite", &SpriteMask::sprite).Field("size", &SpriteMask::size);
}

void SpriteMask::GetWorldCorners(Vec3 out[4]) const {
    Corners(transform(), OwnSize(sprite.Get(), size), false, false, out);
}

void SpriteMask::OnEnable() {
    masks.push_back(this);
}

void SpriteMask::OnDisable() {
    // Removes by value and keeps the order of the others; a mask not in the list changes nothing.
    std::erase(masks, this);
}

const std::vector<SpriteMask*>& SpriteMask::all() {
    return masks;
}

}  // namespace lb
