// Touch phases: one change per finger per frame, so a tap that goes down and up between two frames still
// shows as began in one frame and ended in the next.
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace lb {

// Collects raw events in a queue and turns them once per frame into touches, button and key edges,
// and pointer movement. Push only stores; OnInput clears the last frame's edges, then feeds events
// to Apply until the queue is empty or Apply refuses one. A refused event stays at the front and
// everything behind it waits too, which keeps the original order. Readers see the result of the
// latest OnInput, with touches_ and previous_ kept index for index.
void InputSystem::Push(InputEvent event) {
    queue_.push_back(std::move(event));
}

Touch* InputSystem::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool InputSystem::Idle() const {
    return queue_.empty() && touches_.empty() && !mouseHeld_[0] && !mouseHeld_[1] && !mouseHeld_[2];
}

Vec2 InputSystem::pointer() const {
    return touches_.empty() ? mouse_ : touches_.front().position;
}

bool InputSystem::Apply(const InputEvent& e, std::set<int>& changed) {
    using K = InputEvent::Kind;
    const bool realFinger = e.kind == K::FingerDown || e.kind == K::FingerMove || e.kind == K::FingerUp ||
                            e.kind == K::FingerCancel;
    // The mouse's left button is a finger too, while no real finger is down.
    const bool mouseFinger = (e.kind == K::MouseDown || e.kind == K::MouseUp) && e.id == 0;
    const int id = realFinger ? e.id : kMouseFingerId;
    // A finger that already began or ended in this frame keeps that phase until the next one. With
    // down and up queued together, the down is applied now and the up is refused, so the game sees
    // Began before Ended.
    if ((realFinger || mouseFinger) && changed.count(id)) return false;
    // Buttons follow the same rule, one press or release per frame. The bounds check comes first
    // because the id indexes arrays of three.
    if ((e.kind == K::MouseDown || e.kind == K::MouseUp) && e.id >= 0 && e.id < 3 &&
        (mouseDown_[e.id] || mouseUp_[e.id]))
        return false;

    const Vec2 pos = ToScreen(e.position);
    switch (e.kind) {
        case K::FingerDown:
        case K::MouseDown:
            if (e.kind == K::MouseDown) {
                mouse_ = pos;
                if (e.id >= 0 && e.id < 3) mouseHeld_[e.id] = mouseDown_[e.id] = true;
                if (!mouseFinger) return true;
                const bool realDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
                    return t.fingerId != kMouseFingerId;
                });
                // With a real finger down the button state is still recorded, but the mouse adds
                // no touch of its own.
                if (realDown) return true;
            }
            if (FindTouch(id)) return true;  // already down
            touches_.push_back({id, pos, {}, TouchPhase::Began});
            // Starting from the touch's own position makes the first delta zero, unless the finger
            // also moves within this frame.
            previous_.push_back(pos);
            changed.insert(id);
            return true;
        case K::FingerMove:
        case K::MouseMove:
            if (e.kind == K::MouseMove) {
                mouse_ = pos;
                mouseMoved_ = true;
            }
            if (Touch* t = FindTouch(id)) t->position = pos;
            return true;
        case K::FingerUp:
        case K::MouseUp:
        case K::FingerCancel:
            if (e.kind == K::MouseUp) {
                mouse_ = pos;
                if (e.id >= 0 && e.id < 3) {
                    mouseHeld_[e.id] = false;
                    mouseUp_[e.id] = true;
                }
                if (!mouseFinger) return true;
            }
            if (Touch* t = FindTouch(id)) {
                t->position = pos;
                // The touch stays listed for this frame so that its last phase can be read; the
                // next OnInput removes it.
                t->phase = e.kind == K::FingerCancel ? TouchPhase::Canceled : TouchPhase::Ended;
                changed.insert(id);
            }
            return true;
        case K::Key:
            keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
            return true;
        case K::KeyUp:
            // Only the held set loses the key, so a key pressed and released within one frame
            // still shows in keysDown_.
            keysHeld_.erase(e.key);
            return true;
        case K::Wheel:
            scroll_ += e.scroll;
            return true;
    }
    return true;
}

void InputSystem::OnInput() {
    heldFromGame_ = false;
    // Fingers lifted last frame leave the list.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + long(i));
            previous_.erase(previous_.begin() + long(i));
        }
    }
    // Taken before any event is applied, so the deltas below cover the whole frame's movement.
    for (std::size_t i = 0; i < touches_.size(); ++i) previous_[i] = touches_[i].position;
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    keysDown_.clear();
    mouseMoved_ = false;
    scroll_ = 0;

    std::set<int> changed;
    while (!queue_.empty() && Apply(queue_.front(), changed)) queue_.pop_front();

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        t.deltaPosition = t.position - previous_[i];
        // Began, Ended and Canceled were set by Apply and must not be overwritten with Moved or
        // Stationary.
        if (changed.count(t.fingerId)) continue;
        t.phase =
            (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    const Vec2 p = pointer();
    pointerDelta_ = p - lastPointer_;
    lastPointer_ = p;
}

}  // namespace lb
