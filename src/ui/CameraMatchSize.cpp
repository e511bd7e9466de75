// Fitting the camera to the screen's width, and to a height on wide screens.
#include "ui/CameraMatchSize.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Sets the camera's orthographic size in Start and again in LateUpdate when the screen size
// differs from the one last fitted.
void CameraMatchSize::Reflect(FieldsOf<CameraMatchSize>& f) {
    f.Field("sceneWidth", &CameraMatchSize::sceneWidth).Field("sceneHeight", &CameraMatchSize::sceneHeight);
}

void CameraMatchSize::Start() {
    Fit();
}

void CameraMatchSize::LateUpdate() {
    if (Engine::Current().screenSize() != fittedScreen_) Fit();
}

void CameraMatchSize::Fit() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    // Remembered only once a camera is found, so a missing one is looked for again while the sizes
    // differ.
    fittedScreen_ = Engine::Current().screenSize();
    camera->orthographicSize = OrthographicSizeFor(sceneWidth, sceneHeight, fittedScreen_.x, fittedScreen_.y);
}

float CameraMatchSize::OrthographicSizeFor(float sceneWidth, float sceneHeight, float screenWidth,
                                           float screenHeight) {
    // Half the visible height in world units. With a 1080 by 1920 scene, a 1080 by 1920 screen
    // gives 960 from both terms; a 1920 by 1080 screen gives 303.75 from the width, so the
    // height's 960 wins.
    return std::max(sceneWidth / screenWidth * 0.5f * screenHeight, sceneHeight * 0.5f);
}

}  // namespace lb
