// CameraMatchSize: fits an orthographic camera so that a fixed scene width is visible on any screen shape,
// and, on screens wider than the portrait shape, a fixed scene height too.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class Camera;

class CameraMatchSize : public Component {
public:
    LB_OBJECT(CameraMatchSize, Component)
    static void Reflect(FieldsOf<CameraMatchSize>& f);

    /// World units that must always be visible across the screen.
    float sceneWidth = 1080;
    /// World units that must always be visible from top to bottom (the portrait play area on a wide
    /// screen); 0 for no such bound.
    float sceneHeight = 0;

    /// Fits the camera; again whenever the screen changes size (a resized window).
    void Start() override;
    void LateUpdate() override;
    /// The larger of sceneWidth / width * 0.5 * height and sceneHeight * 0.5.
    static float OrthographicSizeFor(float sceneWidth, float sceneHeight, float screenWidth,
                                     float screenHeight);

private:
    void Fit();
    Vec2 fittedScreen_;
};

}  // namespace lb
