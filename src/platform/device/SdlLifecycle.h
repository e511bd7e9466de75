// Translation of SDL's window and app events into lifecycle notifications (engine-internal).
#pragma once

#include <SDL2/SDL_events.h>

namespace lb {

class Lifecycle;

/// Posts the notification an SDL event stands for; true when the event was one of them.
bool PostLifecycleEvent(Lifecycle& lifecycle, const SDL_Event& event);

}  // namespace lb
