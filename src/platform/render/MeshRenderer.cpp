// Textured triangle meshes.
#include "platform/render/MeshRenderer.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace lb {

void MeshRenderer::Reflect(FieldsOf<MeshRenderer>& f) {
    f.Field("vertices", &MeshRenderer::vertices)
        .Field("uv", &MeshRenderer::uv)
        .Field("triangles", &MeshRenderer::triangles)
        .Field("sprite", &MeshRenderer::sprite)
        .Field("color", &MeshRenderer::color);
}

namespace {

/// The pictures of meshes bigger than this on a side are not made: they draw as triangles.
constexpr int kMaxPictureSide = 4096;

/// Draws the triangles into `out` (ARGB8888, cleared), sampling `from` (ARGB8888) at each covered pixel's
/// centre: `at` are the vertices in `out`'s pixels, `texel` the same vertices in `from`'s.
void Bake(SDL_Surface* out, const SDL_Surface& from, const std::vector<Vec2>& at,
          const std::vector<Vec2>& texel, const std::vector<int>& triangles) {
    auto* dst = static_cast<std::uint8_t*>(out->pixels);
    const auto* src = static_cast<const std::uint8_t*>(from.pixels);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        const Vec2 a = at[std::size_t(i0)], b = at[std::size_t(i1)], c = at[std::size_t(i2)];
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) continue;
        // A pixel whose centre lies within half a pixel outside an edge is drawn too, so that
        // neither the triangles' shared edges nor a cut's two pieces, each placed on the screen on its own,
        // leave a gap.
        constexpr float kReach = 0.5f;
        const float reachA = kReach * (c - b).Length() / std::fabs(area);
        const float reachB = kReach * (a - c).Length() / std::fabs(area);
        const float reachC = kReach * (b - a).Length() / std::fabs(area);
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}) - 1)));
        const int x1 = std::min(out->w - 1, int(std::ceil(std::max({a.x, b.x, c.x}) + 1)));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}) - 1)));
        const int y1 = std::min(out->h - 1, int(std::ceil(std::max({a.y, b.y, c.y}) + 1)));
        for (int y = y0; y <= y1; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(dst + std::ptrdiff_t(y) * out->pitch);
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                const float w1 = ((p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x)) / area;
                const float w2 = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
                const float w0 = 1 - w1 - w2;
                if (w0 < -reachA || w1 < -reachB || w2 < -reachC) continue;
                const Vec2 uv =
                    texel[std::size_t(i0)] * w0 + texel[std::size_t(i1)] * w1 + texel[std::size_t(i2)] * w2;
                const int sx = std::clamp(int(uv.x), 0, from.w - 1),
                          sy = std::clamp(int(uv.y), 0, from.h - 1);
                std::uint32_t px;
                std::memcpy(&px, src + std::ptrdiff_t(sy) * from.pitch + std::ptrdiff_t(sx) * 4, 4);
                row[x] = px;
            }
        }
    }
}

}  // namespace

const std::string& MeshRenderer::PictureKey(const Sprite& s) {
    if (pictureKey_.empty() || keySpriteId_ != s.InstanceId() || keySpriteVersion_ != s.version() ||
        keyVertices_ != vertices || keyUv_ != uv || keyTriangles_ != triangles) {
        keyVertices_ = vertices;
        keyUv_ = uv;
        keyTriangles_ = triangles;
        keySpriteId_ = s.InstanceId();
        keySpriteVersion_ = s.version();
        std::size_t h = 0;
        auto mix = [&h](float f) { h = h * 1099511628211ull ^ std::hash<float>{}(f); };
        for (const Vec3& v : vertices) mix(v.x), mix(v.y);
        for (const Vec2& t : uv) mix(t.x), mix(t.y);
        for (int i : triangles) mix(float(i));
        pictureKey_ = "mesh:" + std::to_string(InstanceId()) + ":" + std::to_string(keySpriteId_) + ":" +
                      std::to_string(keySpriteVersion_) + ":" + std::to_string(h);
    }
    return pictureKey_;
}

bool MeshRenderer::DrawBaked(RenderContext& rc, const Sprite& s, const Mat4& m, int spriteWidth,
                             int spriteHeight) {
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (const Vec3& v : vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    const Vec3 scale = transform()->lossyScale();
    const float kx = rc.pixelsPerWorldUnit() * std::fabs(scale.x),
                ky = rc.pixelsPerWorldUnit() * std::fabs(scale.y);
    if (kx <= 0 || ky <= 0) return false;
    // Where the uv square lies in the object (a cut picture's pieces keep the whole picture's square): the
    // sprite is taken at the size that square covers on screen, and the picture's pixels are laid on the
    // sprite's own, so that each piece shows the very pixels the whole picture showed there.
    float left = minX, top = maxY;
    if (uv.size() >= vertices.size()) {
        float minU = uv[0].x, maxU = minU, minV = uv[0].y, maxV = minV;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            minU = std::min(minU, uv[i].x), maxU = std::max(maxU, uv[i].x);
            minV = std::min(minV, uv[i].y), maxV = std::max(maxV, uv[i].y);
        }
        if (maxU - minU > 1e-3f && maxV - minV > 1e-3f) {
            const float sizeX = (maxX - minX) / (maxU - minU), sizeY = (maxY - minY) / (maxV - minV);
            spriteWidth = int(std::lround(sizeX * kx));
            spriteHeight = int(std::lround(sizeY * ky));
            const float squareLeft = minX - minU * sizeX, squareTop = maxY + (1 - maxV) * sizeY;
            left = squareLeft + std::floor((minX - squareLeft) * kx + 1e-3f) / kx;
            top = squareTop - std::floor((squareTop - maxY) * ky + 1e-3f) / ky;
        }
    }
    const int w = int(std::ceil((maxX - left) * kx - 1e-3f)), h = int(std::ceil((top - minY) * ky - 1e-3f));
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    if (spriteWidth < 1 || spriteHeight < 1 || spriteWidth > kMaxPictureSide ||
        spriteHeight > kMaxPictureSide)
        return false;
    const SDL_Surface* from = rc.textures().Pixels(&s, spriteWidth, spriteHeight);
    if (!from) return false;
    auto make = [&]() -> SDL_Surface* {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;
        std::vector<Vec2> at(vertices.size()), texel(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            at[i] = {(vertices[i].x - left) * kx, (top - vertices[i].y) * ky};
            const Vec2 t = i < uv.size() ? uv[i] : Vec2{};
            texel[i] = {t.x * float(from->w), (1 - t.y) * float(from->h)};
        }
        std::vector<int> idx;
        for (int i : triangles)
            if (i >= 0 && std::size_t(i) < vertices.size()) idx.push_back(i);
        Bake(out, *from, at, texel, idx);
        return out;
    };
    // The picture's corners: bottom left, top left, top right, bottom right.
    const float right = left + float(w) / kx, bottom = top - float(h) / ky;
    const Vec2 q[4] = {rc.WorldToPixel(m.MultiplyPoint({left, bottom, 0})),
                       rc.WorldToPixel(m.MultiplyPoint({left, top, 0})),
                       rc.WorldToPixel(m.MultiplyPoint({right, top, 0})),
                       rc.WorldToPixel(m.MultiplyPoint({right, bottom, 0}))};
    rc.DrawPicture(PictureKey(s), w, h, make, q, color);
    return true;
}

void MeshRenderer::Render(RenderContext& rc) {
    if (vertices.empty() || triangles.empty()) return;
    const Mat4 m = transform()->LocalToWorldMatrix();
    SDL_Texture* texture = nullptr;
    if (const Sprite* s = sprite.Get(); s && s->pixelsPerUnit > 0) {
        // The whole sprite at the size it covers on screen, so its pixels are drawn one to one.
        const Vec3 scale = transform()->lossyScale();
        const float k = rc.pixelsPerWorldUnit() / s->pixelsPerUnit;
        const int w = int(std::lround(s->pixelSize().x * k * std::fabs(scale.x)));
        const int h = int(std::lround(s->pixelSize().y * k * std::fabs(scale.y)));
        if (!s->isLive() && DrawBaked(rc, *s, m, w, h)) return;
        texture = rc.textures().Get(s, w, h);
    }
    if (!texture && vertices.size() == 4 && triangles == std::vector<int>{0, 1, 2, 0, 2, 3}) {
        // One plain quad: an upright one is a rectangle fill, far cheaper than triangles in software.
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = rc.WorldToPixel(m.MultiplyPoint(vertices[std::size_t(i)]));
        rc.FillQuad(corners, color);
        return;
    }
    std::vector<RenderVertex> v;
    v.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        v.push_back({rc.WorldToPixel(m.MultiplyPoint(vertices[i])), color, {t.x, 1 - t.y}});
    }
    std::vector<int> idx;
    idx.reserve(triangles.size());
    for (int i : triangles)
        if (i >= 0 && std::size_t(i) < vertices.size()) idx.push_back(i);
    idx.resize(idx.size() / 3 * 3);
    rc.DrawTriangles(texture, v, idx);
}

}  // namespace lb
