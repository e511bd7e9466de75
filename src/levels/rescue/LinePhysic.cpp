// A drawn line.
#include "levels/rescue/LinePhysic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

void LinePhysic::Reflect(FieldsOf<LinePhysic>& f) {
    f.Field("line", &LinePhysic::line)
        .Field("collider", &LinePhysic::collider)
        .Field("rigidbody", &LinePhysic::rigidbody)
        .Field("smooth", &LinePhysic::smooth)
        .Field("maxPoint", &LinePhysic::maxPoint);
}

void LinePhysic::OnInit() {
    gameObject()->SetActive(true);
    if (rigidbody) rigidbody->SetGravityScale(0);
    if (collider) collider->SetEnabled(false);
    pointCout = 0;
    IsDraw = false;
}

void LinePhysic::AddPoint(Vec2 point) {
    pointList.push_back(point);
    if (LineRenderer* stroke = line.Get()) {
        stroke->SetPositionCount(int(pointList.size()));
        stroke->SetPosition(int(pointList.size()) - 1, {point.x, point.y, 0});
    }
    ++pointCout;
}

void LinePhysic::OnRelease() {
    // A stroke whose points all fall together (a finger that shook on the spot) has an outline without an
    // area: the physics cannot take it, and a line that is not there must not start the level.
    if (pointCout > 1 && pointCout < maxPoint && ApplyCollider()) {
        if (rigidbody) rigidbody->SetGravityScale(1);
        IsDraw = true;
    } else {
        Discard();
    }
    pointCout = 0;
}

void LinePhysic::Discard() {
    if (collider) collider->SetEnabled(false);
    pointList.clear();
    if (line) line->SetPositionCount(0);
}

Vec2 LinePhysic::Vector2FromAngle(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(a), std::sin(a)};
}

namespace {

/// The unit normal of the segment from P[k+1] back to P[k]; zero for a zero segment.
Vec2 NormalAt(const std::vector<Vec2>& p, std::size_t k) {
    const Vec2 d = p[k] - p[k + 1];
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0 ? Vec2{d.y / length, -d.x / length} : Vec2{};
}

}  // namespace

bool LinePhysic::ApplyCollider() {
    PolygonCollider2D* outline = collider.Get();
    if (!outline) return false;
    const std::vector<Vec2>& p = pointList;
    const std::size_t n = p.size();
    const float h = (line ? (line->startWidth + line->endWidth) / 2 : 0) / 2;
    const std::size_t step = std::size_t(std::max(smooth, 1));

    std::vector<Vec2> left, right;  // left is built outwards and read backwards
    const auto sample = [&](Vec2 point, Vec2 normal) {
        left.push_back(point - normal * h);
        right.push_back(point + normal * h);
    };
    for (std::size_t k = 0; k + 2 < n; k += step) sample(p[k], NormalAt(p, k));
    const Vec2 last = NormalAt(p, n - 2);
    sample(p[n - 2], last);
    sample(p[n - 1], last);

    std::vector<Vec2> points(left.rbegin(), left.rend());
    points.insert(points.end(), right.begin(), right.end());
    outline->SetPoints(std::move(points));
    outline->SetEnabled(true);
    return outline->ShapeCount() > 0;
}

}  // namespace lb
