// SDL events to lifecycle notifications: background and foreground are pause and resume, window focus is
// focus, and quit or termination is quit.
#include "platform/device/SdlLifecycle.h"

#include "platform/device/Lifecycle.h"

namespace lb {

// Sorts one SDL event into pause, focus or quit and posts it to the lifecycle, returning true only
// when something was posted. App background and foreground events and window minimise and restore
// share the same pause flag, while losing focus alone posts a focus change and no pause. Nothing
// is remembered here, so repeated events are posted again.
bool PostLifecycleEvent(Lifecycle& lifecycle, const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            lifecycle.PostPause(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle.PostPause(false);
            return true;
        case SDL_APP_TERMINATING:
        case SDL_QUIT:
            lifecycle.PostQuit();
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    lifecycle.PostFocus(false);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    lifecycle.PostFocus(true);
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    lifecycle.PostPause(true);
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    lifecycle.PostPause(false);
                    return true;
                // Other window events, such as a move or a resize, report false, so the caller can
                // tell they were not lifecycle events.
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace lb
