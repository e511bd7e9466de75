// Orthographic camera maths.
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {
namespace {
// Keeps the list of enabled cameras and converts points between world, viewport and screen space.
// Cameras join and leave the list through OnEnable and OnDisable, so main() and all() see only
// enabled ones. The screen conversions go through the viewport ones, which scale by the half
// height and the aspect of the current screen.
std::vector<Camera*> cameras;
}

void Camera::Reflect(FieldsOf<Camera>& f) {
    f.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

const std::vector<Camera*>& Camera::all() {
    return cameras;
}

Camera* Camera::main() {
    for (Camera* c : cameras)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    cameras.push_back(this);
    // The sort is stable, so cameras of equal depth stay in the order they were enabled. It runs
    // only here, when a camera is enabled.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() {
    std::erase(cameras, this);
}

float Camera::aspect() const {
    const Vec2 s = Engine::Current().screenSize();
    return s.y > 0 ? s.x / s.y : 1;
}

float Camera::PixelsPerUnit() const {
    return Engine::Current().screenSize().y / (2 * orthographicSize);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec3 c = transform()->position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // With size 5 on a 540 by 960 screen, halfW is 2.8125, so viewport x = 1 lies 2.8125 units
    // right of the camera.
    return {c.x + (v.x * 2 - 1) * halfW, c.y + (v.y * 2 - 1) * halfH, c.z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    const Vec3 c = transform()->position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {(w.x - c.x) / (2 * halfW) + 0.5f, (w.y - c.y) / (2 * halfH) + 0.5f, w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    const Vec2 size = Engine::Current().screenSize();
    return ViewportToWorldPoint({s.x / size.x, s.y / size.y, s.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    const Vec2 size = Engine::Current().screenSize();
    const Vec3 v = WorldToViewportPoint(w);
    return {v.x * size.x, v.y * size.y, v.z};
}

}  // namespace lb
