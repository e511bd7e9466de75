// Masked sprites, composed on the CPU.
#include "platform/render/MaskCompositor.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/RenderContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"

namespace lb {
namespace {

/// A picture's pixels laid over a screen quad: which pixel of it lies under a screen point.
struct Placed {
    const SDL_Surface* pixels = nullptr;
    Vec2 origin, across, down;  // top-left corner, edge to the top right, edge to the bottom left
    float det = 0;

    Placed(const SDL_Surface* s, const Vec2 q[4])
        : pixels(s), origin(q[1]), across(q[2] - q[1]), down(q[0] - q[1]) {
        det = across.x * down.y - across.y * down.x;
    }
    /// The alpha (0..255) at screen point p, and its colour through `rgb`; 0 outside the picture.
    Uint32 At(Vec2 p, bool* inside = nullptr) const {
        if (!pixels || std::fabs(det) < 1e-6f) return 0;
        const Vec2 d = p - origin;
        const float u = (d.x * down.y - d.y * down.x) / det;
        const float v = (across.x * d.y - across.y * d.x) / det;
        if (u < 0 || v < 0 || u >= 1 || v >= 1) return 0;
        if (inside) *inside = true;
        const int x = std::min(pixels->w - 1, int(u * float(pixels->w)));
        const int y = std::min(pixels->h - 1, int(v * float(pixels->h)));
        return static_cast<const Uint32*>(pixels->pixels)[y * (pixels->pitch / 4) + x];
    }
};

int Length(Vec2 v) {
    return int(std::lround(v.Length()));
}

}  // namespace

void DrawMasked(RenderContext& rc, const Sprite& sprite, const Vec2 q[4], Color tint, bool inside) {
    TextureCache& cache = rc.textures();
    const SDL_Surface* picture = cache.Pixels(&sprite, Length(q[2] - q[1]), Length(q[0] - q[1]));
    if (!picture) return;
    std::vector<Placed> masks;
    Vec2 masksLo{1e9f, 1e9f}, masksHi{-1e9f, -1e9f};
    for (const SpriteMask* m : SpriteMask::all()) {
        if (!m->sprite) continue;
        Vec3 w[4];
        m->GetWorldCorners(w);
        Vec2 mq[4];
        for (int i = 0; i < 4; ++i) mq[i] = rc.WorldToPixel(w[i]);
        if (const SDL_Surface* s =
                cache.Pixels(m->sprite.Get(), Length(mq[2] - mq[1]), Length(mq[0] - mq[1]))) {
            masks.emplace_back(s, mq);
            for (const Vec2& c : mq) {
                masksLo = {std::min(masksLo.x, c.x), std::min(masksLo.y, c.y)};
                masksHi = {std::max(masksHi.x, c.x), std::max(masksHi.y, c.y)};
            }
        }
    }
    if (inside && masks.empty()) return;

    // The picture's box on screen; a picture shown only inside the masks needs no more than their boxes,
    // which keeps a big hidden picture under a small moving mask cheap.
    Vec2 lo = q[0], hi = q[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, q[i].x), std::min(lo.y, q[i].y)};
        hi = {std::max(hi.x, q[i].x), std::max(hi.y, q[i].y)};
    }
    if (inside) {
        lo = {std::max(lo.x, masksLo.x), std::max(lo.y, masksLo.y)};
        hi = {std::min(hi.x, masksHi.x), std::min(hi.y, masksHi.y)};
    }
    const Vec2 screen = rc.screenSize();
    const int x0 = std::max(0, int(std::floor(lo.x))), y0 = std::max(0, int(std::floor(lo.y)));
    const int x1 = std::min(int(screen.x), int(std::ceil(hi.x))),
              y1 = std::min(int(screen.y), int(std::ceil(hi.y)));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;

    SDL_Texture* target = cache.Streaming("masked:" + std::to_string(sprite.InstanceId()), w, h);
    if (!target) return;
    void* raw = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target, nullptr, &raw, &pitch) != 0) return;
    const Placed pic(picture, q);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(raw) + y * pitch);
        for (int x = 0; x < w; ++x) {
            const Vec2 p{float(x0 + x) + 0.5f, float(y0 + y) + 0.5f};
            const Uint32 c = pic.At(p);
            const Uint32 a = c >> 24;
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            Uint32 m = 0;
            for (const Placed& mask : masks) m = std::max(m, mask.At(p) >> 24);
            const Uint32 keep = inside ? m : 255 - m;
            row[x] = (c & 0x00ffffffu) | (((a * keep + 127) / 255) << 24);
        }
    }
    SDL_UnlockTexture(target);
    const Vec2 box[4] = {
        {float(x0), float(y1)}, {float(x0), float(y0)}, {float(x1), float(y0)}, {float(x1), float(y1)}};
    rc.DrawTexture(target, box, tint);
}

}  // namespace lb
