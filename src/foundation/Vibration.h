// Vibration: the player's vibration switch, kept in the preference store, and the short vibration of a
// wrong answer.
#pragma once

namespace lb {

struct Vibration {
    /// Preference-store key of the switch: an integer, 1 on and 0 off, on when absent.
    static constexpr const char* PREF_VIBRATE = "VIBRATE_SETTING";
    static constexpr float kWrongAnswerStrength = 0.6f;
    static constexpr int kWrongAnswerMilliseconds = 120;

    static bool IsOn();
    /// Flips the switch and stores it; returns the new state. Switched on, it looks for the device, so that
    /// a machine that cannot vibrate says so in the log (once per run).
    static bool Toggle();
    /// A wrong answer happened: a short vibration when the switch is on and the device can.
    static void OnWrongAnswer();
};

}  // namespace lb
