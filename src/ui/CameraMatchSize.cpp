// Fitting the camera to the screen's width.
#include "ui/CameraMatchSize.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

void CameraMatchSize::Reflect(FieldsOf<CameraMatchSize>& f) {
    f.Field("sceneWidth", &CameraMatchSize::sceneWidth);
}

void CameraMatchSize::Start() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const Vec2 screen = Engine::Current().screenSize();
    camera->orthographicSize = OrthographicSizeFor(sceneWidth, screen.x, screen.y);
}

float CameraMatchSize::OrthographicSizeFor(float sceneWidth, float screenWidth, float screenHeight) {
    return sceneWidth / screenWidth * 0.5f * screenHeight;
}

}  // namespace lb
