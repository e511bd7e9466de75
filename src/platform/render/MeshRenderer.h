// MeshRenderer: triangles in the object's local space, textured with a sprite (uv 0..1, v up) and tinted.
#pragma once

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
};

}  // namespace lb
