// Polylines as triangle strips with mitred joints and round ends.
#include "platform/render/LineRenderer.h"

#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace lb {
namespace {
// Turns a list of points into one triangle list in pixels: a strip along the line, plus discs at
// its ends and sharp bends when roundCaps is on. Render projects the points, measures the length
// up to each, and uses that share of the total to blend width and colour. Segment normals give the
// sideways offsets, with (0, 1) for segments of almost no length, so repeated points cause no
// division by zero.
Vec2 Normal(Vec2 d) {
    const float len = d.Length();
    return len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
}

// Fans triangles from a centre vertex to a rim whose last point repeats the first to close the
// circle. The segment count follows the radius in pixels: 12 gives 12, while 3 gives 8.
void AddDisc(std::vector<RenderVertex>& v, std::vector<int>& idx, Vec2 c, float r, Color color) {
    if (r < 0.75f) return;
    const int segments = std::clamp(int(r), 8, 24);
    const int centre = int(v.size());
    v.push_back({c, color, {}});
    for (int i = 0; i <= segments; ++i) {
        const float a = float(i) * 2.0f * float(M_PI) / float(segments);
        v.push_back({{c.x + std::cos(a) * r, c.y + std::sin(a) * r}, color, {}});
        if (i > 0) idx.insert(idx.end(), {centre, centre + i, centre + i + 1});
    }
}
}  // namespace

void LineRenderer::Reflect(FieldsOf<LineRenderer>& f) {
    f.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("roundCaps", &LineRenderer::roundCaps);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[std::size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[std::size_t(index)] : Vec3{};
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    const Mat4 m = transform()->LocalToWorldMatrix();
    for (Vec3 p : positions) out.push_back(m.MultiplyPoint(p));
    return out;
}

void LineRenderer::Render(RenderContext& rc) {
    if (positions.size() < 2) return;
    std::vector<Vec2> p;
    for (Vec3 w : WorldPositions()) p.push_back(rc.WorldToPixel(w));
    // Widths and colours run along the length of the line.
    std::vector<float> along(p.size(), 0);
    for (std::size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).Length();
    // When all points coincide the length is 0; dividing by 1 instead keeps t at 0.
    const float total = along.back() > 0 ? along.back() : 1;
    const float scale = rc.pixelsPerWorldUnit();

    std::vector<RenderVertex> v;
    std::vector<int> idx;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const float t = along[i] / total;
        const float half = Lerp(startWidth, endWidth, t) * scale / 2;
        const Color c = Lerp(startColor, endColor, t);
        const Vec2 nIn = i > 0 ? Normal(p[i] - p[i - 1]) : Normal(p[1] - p[0]);
        const Vec2 nOut = i + 1 < p.size() ? Normal(p[i + 1] - p[i]) : nIn;
        Vec2 n = nIn + nOut;
        const float nl = n.Length();
        // On a full reversal the two normals cancel out, so the incoming one is used.
        n = nl > 1e-6f ? n / nl : nIn;
        // Cosine of half the turn. A 90 degree turn gives 0.707, so the offset grows to 1.41 half
        // widths and the edges keep their distance; past 120 degrees it stays at 2.
        const float cosHalf = n.x * nIn.x + n.y * nIn.y;
        const float miter = half / std::max(cosHalf, 0.5f);  // sharp turns are capped by the round joints
        v.push_back({p[i] + n * miter, c, {}});
        v.push_back({p[i] - n * miter, c, {}});
        if (i > 0) {
            // Index of the previous point's pair: at i = 1, b is 0 and the triangles are 0 1 2 and
            // 1 3 2.
            const int b = int(v.size()) - 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    if (roundCaps) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            const bool end = i == 0 || i + 1 == p.size();
            if (!end && p.size() > 2) {
                const Vec2 a = Normal(p[i] - p[i - 1]), b = Normal(p[i + 1] - p[i]);
                // A dot product above 0.9 means a turn of less than about 26 degrees.
                if (a.x * b.x + a.y * b.y > 0.9f) continue;  // gentle bend: the mitre is enough
            }
            const float t = along[i] / total;
            AddDisc(v, idx, p[i], Lerp(startWidth, endWidth, t) * scale / 2, Lerp(startColor, endColor, t));
        }
    }
    rc.DrawTriangles(nullptr, v, idx);
}

}  // namespace lb
