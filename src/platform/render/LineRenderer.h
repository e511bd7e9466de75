// LineRenderer: a polyline with a width that runs from the start width to the end width.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace lb {

class LineRenderer : public Renderer {
public:
    LB_OBJECT(LineRenderer, Renderer)
    static void Reflect(FieldsOf<LineRenderer>& f);

    /// Points in world space, or in the object's local space when `useWorldSpace` is false.
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    /// Round ends and joints.
    bool roundCaps = true;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int count) { positions.resize(std::size_t(count < 0 ? 0 : count)); }
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    /// The points in world space.
    std::vector<Vec3> WorldPositions() const;

    void Render(RenderContext& rc) override;
};

}  // namespace lb
