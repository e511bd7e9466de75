// Drawing helpers over SDL_Renderer.
#include "platform/render/RenderContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Transform.h"
#include "platform/text/TextServices.h"

namespace lb {
namespace {
// Turns world, canvas and pixel coordinates into SDL draw calls. Sprites, text and cached pictures
// get a texture from the cache and end in DrawTexture, which picks the cheapest copy the quad
// allows; triangles, fills and lines go to SDL more directly. Each of these paths calls
// BeforeDrawing ahead of its first SDL draw, because BeginFrame only notes the clear and the first
// drawing carries it out or makes it needless. A frame therefore runs BeginFrame, drawing,
// FinishFrame. Clips are a stack whose top is the rectangle SDL uses.
Uint8 Byte(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
}  // namespace

void RenderContext::SetCamera(const Camera* camera) {
    hasCamera_ = camera != nullptr;
    if (!camera) return;
    cameraPos_ = camera->transform()->position();
    // orthographicSize is half the visible height: a screen 1080 pixels high with size 5 shows 10
    // units, so 108 pixels per unit.
    ppu_ = screen_.y / (2 * camera->orthographicSize);
}

Vec2 RenderContext::WorldToPixel(Vec3 w) const {
    // Canvas space wins over the camera, so the same renderer code works inside a canvas.
    if (canvasSpace_) return CanvasToPixel(w);
    if (!hasCamera_) return {w.x, screen_.y - w.y};
    // The camera's position lands at the screen's centre, and y is subtracted because pixels run
    // downwards: at 108 pixels per unit, a point one unit above the camera is 108 pixels above the
    // centre.
    return {screen_.x / 2 + (w.x - cameraPos_.x) * ppu_, screen_.y / 2 - (w.y - cameraPos_.y) * ppu_};
}

Vec2 RenderContext::CanvasToPixel(Vec3 c) const {
    return {screen_.x / 2 + c.x * canvasScale_, screen_.y / 2 - c.y * canvasScale_};
}

void RenderContext::DrawTexture(SDL_Texture* texture, const Vec2 q[4], Color tint) {
    if (!texture || tint.a <= 0) return;
    // q: bottom left, top left, top right, bottom right (pixels, y down).
    const Vec2 across = q[2] - q[1], down = q[0] - q[1];
    const float w = across.Length(), h = down.Length();
    if (w < 0.5f || h < 0.5f) return;
    const float cross = across.x * down.y - across.y * down.x;  // > 0 for an unmirrored quad
    const Vec2 centre = (q[0] + q[2]) * 0.5f;
    // The rectangle before rotation, placed round the quad's centre; SDL turns it about its middle
    // when no other centre is given.
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    // Modulation and blend mode stay on the texture between draws, so they are set anew each time.
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    const bool copy = Byte(tint.a) == 255 && TextureCache::IsOpaque(texture);
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const double angle = std::atan2(double(across.y), double(across.x)) * 180.0 / M_PI;
    const bool mirrored = cross < 0;
    const bool upright = !mirrored && std::fabs(angle) < 0.01;
    // Only an upright opaque copy may stand in for the clear: a turned quad does not fill dst, and
    // a blended one needs the background under it.
    BeforeDrawing(upright && copy ? &dst : nullptr);
    const auto* bands = TextureCache::BandsOf(texture);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const bool plain =
        Byte(tint.r) == 255 && Byte(tint.g) == 255 && Byte(tint.b) == 255 && Byte(tint.a) == 255;
    // The bands are rows of the unscaled picture, so the sizes must match. A faded picture cannot
    // come here either, as rows copied without blending would lose the fade.
    if (upright && plain && !copy && bands && int(dst.w) == tw && int(dst.h) == th) {
        // At its own size, row by row as the picture is: copy the opaque rows, skip the clear ones, blend the
        // rest. The same pixels as one blended copy, in a fraction of the time for big pictures with holes.
        const int x = int(dst.x), y = int(dst.y);
        for (const TextureCache::Band& band : *bands) {
            if (band.kind == TextureCache::Band::Clear) continue;
            SDL_SetTextureBlendMode(
                texture, band.kind == TextureCache::Band::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            // bottom is exclusive: a band from 10 to 14 has 4 rows.
            const int rows = band.bottom - band.top;
            const SDL_Rect from{0, band.top, tw, rows}, to{x, y + band.top, tw, rows};
            SDL_RenderCopy(renderer_, texture, &from, &to);
        }
    } else if (upright) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    } else {
        // For a quad mirrored left to right, across points left and the angle is 180; taking off
        // 180 leaves 0 and the flip does the mirroring. Without the correction the picture would
        // also be upside down.
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, mirrored ? angle - 180.0 : angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void RenderContext::DrawSprite(const Sprite* sprite, const Vec2 q[4], Color tint) {
    if (!sprite) return;
    if (sprite->isLive()) {
        // Painted pixels: one texture at their own size, brought up to date where they changed.
        const Vec2 own = sprite->pixelSize();
        bool fresh = false;
        // Keyed by instance and sized by the sprite's own pixels, so drawing it at another size on
        // screen needs no new texture.
        SDL_Texture* texture = textures_.Streaming("live:" + std::to_string(sprite->InstanceId()), int(own.x),
                                                   int(own.y), &fresh);
        sprite->UploadTo(texture, fresh);
        DrawTexture(texture, q, tint);
        return;
    }
    // Edge lengths, not the bounding box, so a rotated quad asks for the same picture size as an
    // upright one.
    const int w = int(std::lround((q[2] - q[1]).Length()));
    const int h = int(std::lround((q[0] - q[1]).Length()));
    DrawPicture(textures_.ForDrawing(sprite, w, h, tint), q);
}

void RenderContext::DrawPicture(const std::string& key, int width, int height, const TextureCache::Make& make,
                                const Vec2 q[4], Color tint) {
    DrawPicture(textures_.ForDrawing(key, width, height, make, tint), q);
}

void RenderContext::DrawPicture(TextureCache::Drawable picture, const Vec2 q[4]) {
    // White, because ForDrawing was already given the tint; only the fade is left to apply. Byte
    // turns the fraction back into the same value, 128 / 255 into 128.
    DrawTexture(picture.texture, q, {1, 1, 1, float(picture.alpha) / 255.0f});
}

void RenderContext::DrawText(std::string_view text, const TextStyle& style, const Vec2 q[4], float alpha) {
    if (text.empty()) return;
    const int w = int(std::lround((q[2] - q[1]).Length())), h = int(std::lround((q[0] - q[1]).Length()));
    if (w <= 0 || h <= 0) return;
    char head[160];
    // A style field that changes the pixels must be part of this key, or text would reuse a
    // picture made for another style. The text itself is appended last, so slashes or colons in it
    // cannot be taken for style fields. The size and the fade travel separately.
    std::snprintf(head, sizeof head, "text:%d/%d/%d/%d/%d/%d/%d/%.3f/%.4f,%.4f,%.4f,%.4f:", style.fontSize,
                  style.minFontSize, int(style.bold), int(style.align), int(style.verticalAlign),
                  int(style.wrap), int(style.autoSize), style.lineSpacing, style.color.r, style.color.g,
                  style.color.b, style.color.a);
    // The lambda holds text and style by reference, so it must run before this call returns.
    DrawPicture(std::string(head).append(text), w, h,
                [&] { return Engine::Current().text().renderer.Render(text, style, w, h); }, q,
                {1, 1, 1, alpha});
}

void RenderContext::DrawText(std::string_view text, const TextStyle& style, Vec2 topLeft, Vec2 size) {
    const Vec2 q[4] = {{topLeft.x, topLeft.y + size.y},
                       topLeft,
                       {topLeft.x + size.x, topLeft.y},
                       {topLeft.x + size.x, topLeft.y + size.y}};
    DrawText(text, style, q);
}

void RenderContext::DrawTriangles(SDL_Texture* texture, const std::vector<RenderVertex>& vertices,
                                  const std::vector<int>& indices) {
    if (vertices.empty()) return;
    BeforeDrawing(nullptr);
    std::vector<SDL_Vertex> v(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        v[i] = {{vertices[i].position.x, vertices[i].position.y},
                ToSdl(vertices[i].color),
                {vertices[i].uv.x, vertices[i].uv.y}};
    // The vertices carry the colour here; a tint or fade left on the texture by an earlier draw
    // would multiply into it.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // Without indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, texture, v.data(), int(v.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void RenderContext::FillQuad(const Vec2 q[4], Color color) {
    // An upright rectangle is a plain fill when it is opaque; a translucent one is a strip of one colour
    // without alpha copied down the rectangle with the fill's alpha, SDL's fast constant-alpha blend (its
    // blended fill is several times slower).
    if (q[0].x == q[1].x && q[2].x == q[3].x && q[1].y == q[2].y && q[0].y == q[3].y) {
        // Corners may come mirrored, so the smaller coordinate and the absolute length give a
        // proper rectangle.
        const float x0 = std::min(q[0].x, q[2].x), y0 = std::min(q[0].y, q[1].y);
        const SDL_FRect rect{x0, y0, std::fabs(q[2].x - q[0].x), std::fabs(q[0].y - q[1].y)};
        if (Byte(color.a) == 0) return;
        if (Byte(color.a) < 255) {
            // The pixels SDL's fill would cover (it truncates the same way).
            const int x = int(rect.x), y = int(rect.y), w = std::max(1, int(rect.w)),
                      h = std::max(1, int(rect.h));
            constexpr int kStrip = 32;
            // A fill 80 pixels high is copied as strips of 32, 32 and 16 rows from one small
            // texture. When no texture is to be had, the plain blended fill below does the work.
            if (SDL_Texture* solid = textures_.Solid(color, w, std::min(h, kStrip))) {
                BeforeDrawing(nullptr);
                SDL_SetTextureColorMod(solid, 255, 255, 255);
                SDL_SetTextureAlphaMod(solid, Byte(color.a));
                SDL_SetTextureBlendMode(solid, SDL_BLENDMODE_BLEND);
                for (int top = 0; top < h; top += kStrip) {
                    const int rows = std::min(kStrip, h - top);
                    const SDL_Rect from{0, 0, w, rows}, to{x, y + top, w, rows};
                    SDL_RenderCopy(renderer_, solid, &from, &to);
                }
                return;
            }
        }
        BeforeDrawing(Byte(color.a) == 255 ? &rect : nullptr);
        SDL_SetRenderDrawBlendMode(renderer_,
                                   Byte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(renderer_, &rect);
        // DrawPolyline sets a colour but no blend mode, so blending is left on for its translucent
        // lines.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    std::vector<RenderVertex> v;
    for (int i = 0; i < 4; ++i) v.push_back({q[i], color, {}});
    // Two triangles sharing the diagonal from bottom left to top right.
    DrawTriangles(nullptr, v, {0, 1, 2, 0, 2, 3});
}

void RenderContext::DrawPolyline(const std::vector<Vec2>& points, Color color, bool closed) {
    if (points.size() < 2) return;
    BeforeDrawing(nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    std::vector<SDL_FPoint> p;
    for (Vec2 pt : points) p.push_back({pt.x, pt.y});
    // SDL joins n points with n - 1 lines, so closing the outline needs the first point again.
    if (closed) p.push_back(p.front());
    SDL_RenderDrawLinesF(renderer_, p.data(), int(p.size()));
}

void RenderContext::BeginFrame(Color background) {
    background_ = background;
    clearPending_ = true;
}

void RenderContext::FinishFrame() {
    BeforeDrawing(nullptr);
}

void RenderContext::BeforeDrawing(const SDL_FRect* opaqueRect) {
    if (!clearPending_) return;
    // Dropped before the test below, so the clear is decided once a frame whether it is carried
    // out or left out.
    clearPending_ = false;
    // An opaque upright draw over the whole screen hides the clear: it is left out.
    if (opaqueRect && clips_.empty()) {
        // A clip could cut the rectangle short, hence the empty stack above. Truncation keeps the
        // test strict: on a screen 1920 wide, a width of 1919.9 counts as 1919 and the clear still
        // happens.
        const int x = int(opaqueRect->x), y = int(opaqueRect->y);
        if (x <= 0 && y <= 0 && x + int(opaqueRect->w) >= int(screen_.x) &&
            y + int(opaqueRect->h) >= int(screen_.y))
            return;
    }
    SDL_SetRenderDrawColor(renderer_, Uint8(background_.r * 255), Uint8(background_.g * 255),
                           Uint8(background_.b * 255), 255);
    // SDL clears the whole target whatever the clip rectangle, so the first drawing may come
    // inside a clip.
    SDL_RenderClear(renderer_);
}

void RenderContext::PushClip(Vec2 min, Vec2 max) {
    Clip c{min, max};
    if (!clips_.empty()) {
        // A nested clip can only shrink the one around it. If the two do not meet, max ends up
        // below min and ApplyClip turns the negative size into zero.
        c.min = {std::max(c.min.x, clips_.back().min.x), std::max(c.min.y, clips_.back().min.y)};
        c.max = {std::min(c.max.x, clips_.back().max.x), std::min(c.max.y, clips_.back().max.y)};
    }
    clips_.push_back(c);
    ApplyClip();
}

void RenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    // The entry below already holds its intersection with its parents, so making it current again
    // is enough.
    ApplyClip();
}

void RenderContext::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    // Rounded outwards so that partly covered pixels stay in: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    const int x = int(std::floor(c.min.x)), y = int(std::floor(c.min.y));
    const SDL_Rect r{x, y, std::max(0, int(std::ceil(c.max.x)) - x),
                     std::max(0, int(std::ceil(c.max.y)) - y)};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace lb
