// DataKey: the progress keys of the preference store.
//
// Layout (integers unless said; value when absent):
//   CurrentMainLevel, CurrentSgLevel, CurrentEraseLevel   1   level last selected in each mode
//   HighestMainLevel, HighestSgLevel, HighestEraseLevel   0   highest passed level (0: none)
//   Brain                                                 0   brain count
//   Tip                                                   0   level whose tip is paid for in this level run
//   AdAmountToSkip                                        0   completed skip adverts for this level (0 or 1)
//   FirstTimeStart                             text, absent   date and time of the first app pause
//   CurrentLanguage                        absent means EN   the player's language (CountryCode)
//   UnLockSgMode, UnLockEraseMode                         0   mode unlocked (1 or 0)
//   SOUND_SETTING, MUSIC_SETTING                          1   sound effects on, music on (the audio manager's
//   keys)
//   VIBRATE_SETTING                                       1   vibration on (foundation/Vibration.h)
//   ADS_PERSONALISED                   absent: not answered   ads may be personalised, 1 or 0 (the player's
//   answer, services/AdsConsent.h); no advert is asked for until there is one
#pragma once

#include "foundation/LocalisationKeys.h"

namespace lb {

struct DataKey {
    static constexpr const char* CurrentMainLevel = "CurrentMainLevel";
    static constexpr const char* CurrentSgLevel = "CurrentSgLevel";
    static constexpr const char* CurrentEraseLevel = "CurrentEraseLevel";
    static constexpr const char* HighestMainLevel = "HighestMainLevel";
    static constexpr const char* HighestSgLevel = "HighestSgLevel";
    static constexpr const char* HighestEraseLevel = "HighestEraseLevel";
    static constexpr const char* Brain = "Brain";
    static constexpr const char* Tip = "Tip";
    static constexpr const char* AdAmountToSkip = "AdAmountToSkip";
    static constexpr const char* FirstTimeStart = "FirstTimeStart";
    // Defined with the localisation system, which sits below core.
    static constexpr const char* CurrentLanguage = LanguagePrefKey::CurrentLanguage;
    static constexpr const char* UnLockSgMode = "UnLockSgMode";
    static constexpr const char* UnLockEraseMode = "UnLockEraseMode";
};

}  // namespace lb
