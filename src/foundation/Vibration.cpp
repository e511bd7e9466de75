// The vibration switch.
#include "foundation/Vibration.h"

#include "platform/Engine.h"
#include "platform/store/PrefStore.h"

namespace lb {

// The other two methods read the switch through here, so with nothing stored the first Toggle
// writes 0, and a stored value other than 1 counts as off.
bool Vibration::IsOn() {
    return PlayerPrefs::GetInt(PREF_VIBRATE, 1) == 1;
}

bool Vibration::Toggle() {
    const bool on = !IsOn();
    PlayerPrefs::SetInt(PREF_VIBRATE, on ? 1 : 0);
    if (on && Engine::Exists()) Engine::Current().haptics().HasDevice();
    return on;
}

void Vibration::OnWrongAnswer() {
    if (IsOn() && Engine::Exists())
        Engine::Current().haptics().Vibrate(kWrongAnswerStrength, kWrongAnswerMilliseconds);
}

}  // namespace lb
