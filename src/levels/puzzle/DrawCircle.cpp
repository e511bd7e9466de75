// The circle outline.
#include "levels/puzzle/DrawCircle.h"

#include <cmath>
#include <numbers>

#include "platform/render/LineRenderer.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Computes an ellipse as a closed run of points and hands it to the line renderer on the same
// object. The outline is taken from the fields when Start runs, so changing them later does not
// redraw the line.
void DrawCircle::Reflect(FieldsOf<DrawCircle>& f) {
    f.Field("segments", &DrawCircle::segments)
        .Field("xradius", &DrawCircle::xradius)
        .Field("yradius", &DrawCircle::yradius)
        .Requires<LineRenderer>();
}

void DrawCircle::Start() {
    line = GetComponent<LineRenderer>();
    LineRenderer* renderer = line.Get();
    if (!renderer) return;
    renderer->useWorldSpace = false;
    renderer->positions = Outline(segments, xradius, yradius);
}

std::vector<Vec3> DrawCircle::Outline(int segments, float xradius, float yradius) {
    std::vector<Vec3> points;
    if (segments + 1 < 1) return points;
    // With 50 segments the step is 7.2 degrees and the angle runs from 20 to 380. Zero segments
    // get a step of 0 instead of a division by zero, and yield one point.
    const float step = segments > 0 ? 360.0f / float(segments) : 0.0f;
    float angle = 20;
    for (int i = 0; i <= segments; ++i) {
        const float radians = angle * std::numbers::pi_v<float> / 180;
        points.push_back({std::sin(radians) * xradius, std::cos(radians) * yradius, 0});
        angle += step;
    }
    return points;
}

}  // namespace lb
