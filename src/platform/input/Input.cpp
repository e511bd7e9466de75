// The Input functions read the running engine's input system.
#include "platform/input/Input.h"

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace lb::Input {
namespace {
// Answers the game's input questions from the current engine's InputSystem, without keeping any
// state of its own. Touches, buttons, axes, wheel and keys first pass through the Held check and
// read as nothing while the input is held. The pointer position and the widget tests skip that
// check, so they keep giving real values.
const InputSystem& Sys() {
    return Engine::Current().input();
}
bool Held() {
    return Sys().heldFromGame();
}
}  // namespace

int touchCount() {
    return Held() ? 0 : int(Sys().touches().size());
}
Touch GetTouch(int index) {
    // An index outside the list or a held input gives a default touch, whose phase is Began and
    // whose finger id is 0, so callers need touchCount to tell it from a real one.
    const auto& t = Sys().touches();
    if (Held()) return Touch{};
    return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : Touch{};
}
Vec2 mousePosition() {
    return Sys().pointer();
}
bool GetMouseButton(int button) {
    return !Held() && Sys().mouseHeld(button);
}
bool GetMouseButtonDown(int button) {
    return !Held() && Sys().mouseDown(button);
}
bool GetMouseButtonUp(int button) {
    return !Held() && Sys().mouseUp(button);
}
float GetAxis(std::string_view name) {
    if (Held()) return 0;
    if (name == "Mouse X") return Sys().pointerDelta().x;
    if (name == "Mouse Y") return Sys().pointerDelta().y;
    return 0;
}
float mouseScrollDelta() {
    return Held() ? 0 : Sys().scrollDelta();
}
bool GetKeyDown(std::string_view key) {
    return !Held() && Sys().keyDown(key);
}
bool GetKey(std::string_view key) {
    return !Held() && Sys().keyHeld(key);
}
bool BackPressed() {
    return !Held() && Sys().backPressed();
}
bool IsPointerOverWidget(int fingerId) {
    return Engine::Current().ui().IsPointerOverGameObject(fingerId);
}
bool IsFirstFingerOverWidget() {
    const auto& t = Sys().touches();
    return IsPointerOverWidget(t.empty() ? kMouseFingerId : t.front().fingerId);
}
}  // namespace lb::Input
