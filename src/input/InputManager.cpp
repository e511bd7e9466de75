// The first-finger poller.
#include "input/InputManager.h"

#include "input/InputHandler.h"
#include "platform/input/Input.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Update passes the first touch's phase to the linked handler while that handler is active. The
// mouse method makes the same three calls from button and movement state, but does not check
// isActive itself.
void InputManager::Reflect(FieldsOf<InputManager>& f) {
    f.Field("handle", &InputManager::handle);
}

void InputManager::Update() {
    if (handle && handle->isActive) DeviceHandleInput();
}

void InputManager::DeviceHandleInput() {
    // The count is tested first because GetTouch(0) needs a touch to read.
    if (!handle || Input::touchCount() <= 0) return;
    switch (Input::GetTouch(0).phase) {
        case TouchPhase::Began:
            handle->OnSelect();
            break;
        case TouchPhase::Moved:
            handle->OnDrag();
            break;
        case TouchPhase::Ended:
            handle->OnRelease();
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}

void InputManager::EditorHandleInput() {
    if (!handle || Input::touchCount() > 0) return;
    // The order ranks the events: a press in a frame where the mouse also moved gives OnSelect
    // alone, without an OnDrag.
    if (Input::GetMouseButtonDown(0))
        handle->OnSelect();
    else if (Input::GetMouseButtonUp(0))
        handle->OnRelease();
    else if (HasMouseMoved())
        handle->OnDrag();
}

bool InputManager::HasMouseMoved() {
    return Input::GetAxis(MOUSE_X) != 0 || Input::GetAxis(MOUSE_Y) != 0;
}

}  // namespace lb
