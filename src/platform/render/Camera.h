// Camera: the orthographic world camera and its screen conversions.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

/// Looks along +z at the plane of the level (nearer objects have smaller z); `orthographicSize` is half the
/// visible height in world units. Screen positions are pixels from the bottom left of the screen.
class Camera : public Component {
public:
    LB_OBJECT(Camera, Component)
    static void Reflect(FieldsOf<Camera>& f);

    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int depth = 0;

    /// The enabled camera tagged "MainCamera", or else the first enabled camera; null when none.
    static Camera* main();

    float aspect() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// (0,0) at the bottom left of the view, (1,1) at the top right.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// Pixels per world unit on the current screen.
    float PixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Camera*>& all();
};

}  // namespace lb
