// Fitting the camera to the screen's width.
#include "ui/CameraMatchSize.h"

#include "platform/scene/FieldCodec.h"

namespace lb {

void CameraMatchSize::Reflect(FieldsOf<CameraMatchSize>& f) {
    f.Field("sceneWidth", &CameraMatchSize::sceneWidth);
}

void CameraMatchSize::Start() {}
float CameraMatchSize::OrthographicSizeFor(float sceneWidth, float screenWidth, float screenHeight) {
    return sceneWidth / screenWidth * 0.5f * screenHeight;
}

}  // namespace lb
