// AnalyticsEvent: the analytics event names; "{0}" stands for the game mode's name.
#pragma once

#include <string>

#include "core/GameMode.h"

namespace lb {

struct AnalyticsEvent {
    static constexpr const char* LEVEL_COMPLETED = "{0}_LEVEL_COMPLETED";
    static constexpr const char* ADS = "{0}_ADS";
    static constexpr const char* PASSED_LEVEL_ON_FIRST_DAY = "{0}_PASSED_LEVEL_ON_FIRST_DAY";
    static constexpr const char* TOTAL_SECONDS_IN_FIRST_SECTION = "TOTAL_SECONDS_IN_FIRST_SECTION";
    static constexpr const char* LEVEL_PLAY = "{0}_LEVEL_PLAY";
    static constexpr const char* LIKES = "{0}_LIKES";
    static constexpr const char* DISLIKES = "{0}_DISLIKES";
    static constexpr const char* FEATURES_CLICKED = "FEATURES_CLICKED";
    static constexpr const char* TIME_PLAY_PER_LEVEL = "{0}_TIME_PLAY_PER_LEVEL";
    /// The player's answer to whether adverts may be personalised (the choice only, nothing of the player).
    static constexpr const char* ADS_CONSENT = "ADS_CONSENT";

    /// The event name with "{0}" replaced by the mode's name: Format(LIKES, save) is "save_LIKES".
    static std::string Format(const char* name, GameMode mode);
};

/// Feature names of FEATURES_CLICKED.
struct AnalyticsFeature {
    static constexpr const char* INGAME_SKIP_BTN = "INGAME_SKIP_BTN";
    static constexpr const char* INGAME_TIP_BTN = "INGAME_TIP_BTN";
    static constexpr const char* INGAME_50_BRAINS_BTN = "INGAME_50_BRAINS_BTN";
    static constexpr const char* INGAME_BACK_TO_HOME = "INGAME_BACK_TO_HOME";
    static constexpr const char* INGAME_BACK_TO_LEVEL_LIST = "INGAME_BACK_TO_LEVEL_LIST";
    static constexpr const char* TIPS_50_BRAINS_BTN = "50_BRAINS_TIP_BTN";
    static constexpr const char* BRAINS_75_BTN = "75_BRAINS_BTN";
    static constexpr const char* NEXT_BTN = "NEXT_BTN";
    /// The level-select screen's back button: "main_BACK_TO_HOME" and so on.
    static std::string BackToHome(GameMode mode);
};

}  // namespace lb
