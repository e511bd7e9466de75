// DrawCircle: fills the line renderer on its object with an ellipse's outline, in the object's own space.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class LineRenderer;

class DrawCircle : public Component {
public:
    LB_OBJECT(DrawCircle, Component)
    static void Reflect(FieldsOf<DrawCircle>& f);

    int segments = 50;
    float xradius = 1;
    float yradius = 1;
    Ref<LineRenderer> line;

    /// Takes the line renderer beside it and gives it the outline.
    void Start() override;
    /// segments + 1 points (the last closes the loop) from 20 degrees on, (sin a * xradius, cos a * yradius);
    /// none for segments below 0.
    static std::vector<Vec3> Outline(int segments, float xradius, float yradius);
};

}  // namespace lb
