// CameraMatchSize: fits an orthographic camera so that a fixed scene width is visible on any screen shape.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class Camera;

class CameraMatchSize : public Component {
public:
    LB_OBJECT(CameraMatchSize, Component)
    static void Reflect(FieldsOf<CameraMatchSize>& f);

    /// World units that must always be visible across the screen.
    float sceneWidth = 1080;

    /// orthographicSize = sceneWidth / width * 0.5 * height.
    void Start() override;
    static float OrthographicSizeFor(float sceneWidth, float screenWidth, float screenHeight);
};

}  // namespace lb
