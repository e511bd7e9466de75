// The input handler base.
#include "input/InputHandler.h"

#include "core/LevelItem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// OnInit keeps the level and the camera, and ReadTouchWorld later uses that camera to turn the
// pointer's screen position into a flat world point.
void InputHandler::Reflect(FieldsOf<InputHandler>& f) {
    f.Field("isActive", &InputHandler::isActive);
}

void InputHandler::OnInit(lb::LevelItem* levelItem) {
    LevelItem = levelItem;
    // Looked up once, so a different main camera is picked up only when OnInit runs again.
    cam = Camera::main();
}

Vec2 InputHandler::ReadTouchWorld() {
    if (const Camera* camera = cam.Get()) {
        const Vec2 screen = Input::mousePosition();
        touchPosWorld2D = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    }
    return touchPosWorld2D;
}

}  // namespace lb
