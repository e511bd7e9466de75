// Lifecycle: the app's pause, focus and quit notifications as events the game subscribes to.
#pragma once

#include "platform/scene/Action.h"

namespace lb {

/// Notifications arrive on the main thread, from the window and system events (or from tests). A repeated
/// notification of the state already in force is not sent again; quit is sent once.
class Lifecycle {
public:
    /// true: the app is being paused (sent to the background); false: it resumed.
    Event<bool> onPause;
    /// false: the app lost focus; true: it regained it.
    Event<bool> onFocus;
    Event<> onQuit;

    void PostPause(bool paused);
    void PostFocus(bool focused);
    void PostQuit();

    bool IsPaused() const { return paused_; }
    bool HasFocus() const { return focused_; }
    bool HasQuit() const { return quit_; }

private:
    bool paused_ = false;
    bool focused_ = true;
    bool quit_ = false;
};

}  // namespace lb
