// MeshRenderer: triangles in the object's local space, textured with a sprite (uv 0..1, v up) and tinted.
//
// The software renderer fills a textured triangle over its whole bounding box, several times slower a pixel
// than it copies a picture; so a textured mesh is drawn into a picture of its own once (again only when its
// triangles, its sprite or its size on screen change) and that picture is copied every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace lb {

class MeshRenderer : public Renderer {
public:
    LB_OBJECT(MeshRenderer, Renderer)
    static void Reflect(FieldsOf<MeshRenderer>& f);

    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    Ref<Sprite> sprite;
    Color color;

    void Render(RenderContext& rc) override;

private:
    /// Draws the mesh as its picture (see the file comment); false when it has none (too big).
    bool DrawBaked(RenderContext& rc, const Sprite& s, const Mat4& m, int spriteWidth, int spriteHeight);
    /// The texture cache's key of the mesh's picture: its sprite and triangles (made again when they change).
    const std::string& PictureKey(const Sprite& s);

    std::string pictureKey_;
    std::vector<Vec3> keyVertices_;
    std::vector<Vec2> keyUv_;
    std::vector<int> keyTriangles_;
    std::uint64_t keySpriteId_ = 0;
    int keySpriteVersion_ = -1;
};

}  // namespace lb
