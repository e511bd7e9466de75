// Haptics: short vibrations through SDL's haptic API, on a device that has a vibration motor.
#pragma once

#include <vector>

struct _SDL_Haptic;

namespace lb {

class Haptics {
public:
    /// One vibration asked for: strength from 0 to 1, and its length.
    struct Vibration {
        float strength = 0;
        int milliseconds = 0;
    };

    Haptics() = default;
    /// Closes the device, if one was opened.
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    /// Whether vibrations reach the system's device (off for headless runs and tests, which only record
    /// them). Set before the first vibration.
    void SetUsesDevice(bool uses) { usesDevice_ = uses; }

    /// Whether a device can vibrate. Looked up once, at the first call; a machine without one (a desktop, a
    /// headless run) says so in the log then, and only then.
    bool HasDevice();
    /// Vibrates for `milliseconds` at `strength` (clamped to 0..1) where a device can; every vibration asked
    /// for is kept in `asked()`, with or without a device.
    void Vibrate(float strength, int milliseconds);
    const std::vector<Vibration>& asked() const { return asked_; }

private:
    bool usesDevice_ = false;
    bool lookedUp_ = false;
    bool subsystem_ = false;
    _SDL_Haptic* device_ = nullptr;
    std::vector<Vibration> asked_;
};

}  // namespace lb
