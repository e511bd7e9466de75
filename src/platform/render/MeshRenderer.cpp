// Textured triangle meshes.
#include "platform/render/MeshRenderer.h"

#include <cmath>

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

void MeshRenderer::Render(RenderContext& rc) {
    if (vertices.empty() || triangles.empty()) return;
    SDL_Texture* texture = nullptr;
    if (const Sprite* s = sprite.Get(); s && s->pixelsPerUnit > 0) {
        // The whole sprite at the size it covers on screen, so its pixels are drawn one to one.
        const Vec3 scale = transform()->lossyScale();
        const float k = rc.pixelsPerWorldUnit() / s->pixelsPerUnit;
        const int w = int(std::lround(s->pixelSize().x * k * std::fabs(scale.x)));
        const int h = int(std::lround(s->pixelSize().y * k * std::fabs(scale.y)));
        texture = rc.textures().Get(s, w, h);
    }
    const Mat4 m = transform()->LocalToWorldMatrix();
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
