// The Input functions read the running engine's input system.
#include "platform/input/Input.h"

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace lb::Input {
namespace {
const InputSystem& Sys() {
    return Engine::Current().input();
}
}  // namespace

int touchCount() {
    return int(Sys().touches().size());
}
Touch GetTouch(int index) {
    const auto& t = Sys().touches();
    return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : Touch{};
}
Vec2 mousePosition() {
    return Sys().pointer();
}
bool GetMouseButton(int button) {
    return Sys().mouseHeld(button);
}
bool GetMouseButtonDown(int button) {
    return Sys().mouseDown(button);
}
bool GetMouseButtonUp(int button) {
    return Sys().mouseUp(button);
}
float GetAxis(std::string_view name) {
    if (name == "Mouse X") return Sys().pointerDelta().x;
    if (name == "Mouse Y") return Sys().pointerDelta().y;
    return 0;
}
bool GetKeyDown(std::string_view key) {
    return Sys().keyDown(key);
}
bool BackPressed() {
    return Sys().backPressed();
}
bool IsPointerOverWidget(int fingerId) {
    return Engine::Current().ui().IsPointerOverGameObject(fingerId);
}
bool IsFirstFingerOverWidget() {
    const auto& t = Sys().touches();
    return IsPointerOverWidget(t.empty() ? kMouseFingerId : t.front().fingerId);
}
}  // namespace lb::Input
