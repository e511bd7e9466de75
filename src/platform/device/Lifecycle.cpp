// Lifecycle notifications.
#include "platform/device/Lifecycle.h"

namespace lb {

// Passes on pause, focus and quit reports only when they change the state, which is stored before
// the event goes out so that handlers read the new one.
void Lifecycle::PostPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    onPause.Invoke(paused);
}

void Lifecycle::PostFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    onFocus.Invoke(focused);
}

void Lifecycle::PostQuit() {
    if (quit_) return;
    quit_ = true;
    onQuit.Invoke();
}

}  // namespace lb
