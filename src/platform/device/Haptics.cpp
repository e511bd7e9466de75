// Vibrations through SDL's haptic subsystem.
#include "platform/device/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace lb {

// Plays rumbles on the first haptic device SDL offers, opened only when first needed. Vibrate
// records each request and then asks HasDevice, which looks once and remembers the answer. The
// destructor closes the device before it quits the subsystem the device belongs to.
Haptics::~Haptics() {
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Haptics::HasDevice() {
    if (lookedUp_) return device_ != nullptr;
    // Set before the outcome is known, so a failed look-up is not tried again.
    lookedUp_ = true;
    if (!usesDevice_) {
        Log::Info("Vibration: this run has no vibration device; the switch is kept, nothing vibrates");
        return false;
    }
    subsystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (subsystem_ && SDL_NumHaptics() > 0) device_ = SDL_HapticOpen(0);
    // An opened device may still be unable to rumble; it is then closed, and a null pointer stands
    // for "none".
    if (device_ && (SDL_HapticRumbleSupported(device_) != SDL_TRUE || SDL_HapticRumbleInit(device_) != 0)) {
        SDL_HapticClose(device_);
        device_ = nullptr;
    }
    if (!device_) Log::Info("Vibration: no device here can vibrate; the switch is kept, nothing vibrates");
    return device_ != nullptr;
}

void Haptics::Vibrate(float strength, int milliseconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    asked_.push_back({strength, milliseconds});
    // A length of zero or less returns before the device is looked up.
    if (milliseconds <= 0 || !HasDevice()) return;
    if (SDL_HapticRumblePlay(device_, strength, Uint32(milliseconds)) != 0)
        Log::Error("Vibration failed: ", SDL_GetError());
}

}  // namespace lb
