// The input handler base.
#include "input/InputHandler.h"

#include "core/LevelItem.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

void InputHandler::Reflect(FieldsOf<InputHandler>& f) {
    f.Field("isActive", &InputHandler::isActive);
}

void InputHandler::OnInit(lb::LevelItem* levelItem) {
    LevelItem = levelItem;
    cam = Camera::main();
}

}  // namespace lb
