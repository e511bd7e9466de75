// Input: touches with phases, the pointer, the mouse-movement axes and the back action, as read each frame.
//
// Screen positions are pixels with the origin at the bottom left and y up. The mouse's left button acts as
// the first finger while no real finger is down, so that the game plays the same with a mouse.
// While the input is held from the game (a full-screen advert is on screen), these report no touches,
// buttons, movement or keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace lb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    /// Movement since the previous frame, in pixels.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// A raw input event, in window pixels with the origin at the top left (as the window system gives them).
struct InputEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        Key,
        KeyUp,
        Wheel
    };
    Kind kind = Kind::MouseMove;
    int id = 0;  // finger id, or mouse button (0 = left)
    Vec2 position;
    std::string key;  // for Key: "Escape", "Back", "F3", a letter...
    /// For Wheel: notches turned, positive away from the player (up).
    float scroll = 0;
};

/// The id that the mouse's touch carries.
inline constexpr int kMouseFingerId = -1;

namespace Input {
int touchCount();
/// The touch at `index` in the list (oldest finger first); a default touch when out of range.
Touch GetTouch(int index);
/// The pointer: the first finger when one is down, otherwise the mouse.
Vec2 mousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
/// "Mouse X" and "Mouse Y": the pointer's movement in this frame, in pixels; 0 for other names.
float GetAxis(std::string_view name);
/// The mouse wheel's turn in this frame, in notches: positive away from the player (up), 0 when still.
float mouseScrollDelta();
bool GetKeyDown(std::string_view key);
/// True while the key is held down.
bool GetKey(std::string_view key);
/// The back action of this frame: Escape or the system's back key.
bool BackPressed();
/// True when the finger `fingerId` (any finger or the mouse for -2) is over a UI element that takes rays.
bool IsPointerOverWidget(int fingerId = -2);
/// Over a widget, for the first finger of the list (or the mouse when no finger is down).
bool IsFirstFingerOverWidget();
}  // namespace Input

}  // namespace lb
