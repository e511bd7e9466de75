// InputSystem: turns the frame's raw events into touches, pointer state and keys (engine-internal state
// behind the Input functions).
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace lb {

class InputSystem final : public EngineSystem {
public:
    /// Queues an event for the next frame's input step (tests, replays and the window all come here).
    void Push(InputEvent event);
    /// Window height in pixels, to turn top-left event positions into bottom-left screen positions.
    void SetScreenHeight(float height) { screenHeight_ = height; }

    void OnInput() override;

    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 pointer() const;
    Vec2 pointerDelta() const { return pointerDelta_; }
    /// Wheel notches of this frame, summed.
    float scrollDelta() const { return scroll_; }
    bool mouseHeld(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
    bool mouseDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    bool mouseUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
    bool keyDown(std::string_view key) const { return keysDown_.count(std::string(key)) > 0; }
    bool keyHeld(std::string_view key) const { return keysHeld_.count(std::string(key)) > 0; }
    bool backPressed() const { return keyDown("Escape") || keyDown("Back"); }
    /// True while nothing is queued and no finger or button is down.
    bool Idle() const;

    /// While held, the game's Input functions see no touches, buttons, pointer movement or keys (the UI
    /// still gets its pointer events). Every input step releases it, so a holder sets it again each frame.
    void HoldFromGame(bool held) { heldFromGame_ = held; }
    bool heldFromGame() const { return heldFromGame_; }

private:
    Touch* FindTouch(int id);
    /// Applies one event; false when it must wait for the next frame (a second phase change of one finger).
    bool Apply(const InputEvent& e, std::set<int>& changed);
    Vec2 ToScreen(Vec2 windowPos) const { return {windowPos.x, screenHeight_ - windowPos.y}; }

    std::deque<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<Vec2> previous_;  // touch positions at the start of the frame
    Vec2 mouse_, lastPointer_, pointerDelta_;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
    bool mouseMoved_ = false;
    float scroll_ = 0;
    std::set<std::string> keysDown_;
    std::set<std::string> keysHeld_;
    float screenHeight_ = 960;
    bool heldFromGame_ = false;
};

}  // namespace lb
