// InputManager: polls the first finger once per frame and turns its phases into select, drag and release
// calls on the level's input handler.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class InputHandler;

class InputManager : public Component {
public:
    LB_OBJECT(InputManager, Component)
    static void Reflect(FieldsOf<InputManager>& f);

    static constexpr const char* MOUSE_X = "Mouse X";
    static constexpr const char* MOUSE_Y = "Mouse Y";

    void Update() override;
    /// The touch step: began selects, moved drags, ended releases; stationary and cancelled touches and
    /// every finger but the first make no call. At most one call per frame.
    void DeviceHandleInput();
    /// The mouse variant, for running without a touch screen: button down selects, up releases, any
    /// pointer movement drags (with or without a button held). Not part of the frame step.
    void EditorHandleInput();
    /// True when the pointer moved this frame on either axis.
    bool HasMouseMoved();

private:
    /// Linked by the level's content; a poller without one does nothing.
    Ref<InputHandler> handle;
};

}  // namespace lb
