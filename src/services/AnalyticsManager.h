// AnalyticsManager: every analytics event of the game passes through here, one string parameter each.
#pragma once

#include <string>

#include "core/GameMode.h"
#include "foundation/Singleton.h"
#include "platform/device/DateTime.h"

namespace lb {

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    LB_OBJECT(AnalyticsManager, Singleton<AnalyticsManager>)

    /// "{mode}_LEVEL_COMPLETED", "Levels" = the level.
    void LogEventEndgame(GameMode gameMode, int level);
    /// "{mode}_ADS", "Types" = the advert kind ("VIDEO_REWARD" or "Inter").
    void LogEventShowAds(const std::string& adType, GameMode mode);
    /// "{mode}_PASSED_LEVEL_ON_FIRST_DAY", "Levels" = the level; only when `startTimePlay` is today or is
    /// not recorded yet (a year of 2020 or earlier).
    void LogEventPassedStageOnFirstDay(const DateTime& startTimePlay, GameMode gameMode, int level);
    /// "TOTAL_SECONDS_IN_FIRST_SECTION", "SECONDS" = the number (seconds, despite the method's name).
    void LogEventTotalMinutesInFirstSection(int minutes);
    /// "{mode}_LEVEL_PLAY", "Levels" = the level.
    void LogEventLevelPlay(int Level, GameMode gameMode);
    /// `eventName` (LIKES or DISLIKES already formatted), "Levels" = the level.
    void LogEventLikeOrDislike(const std::string& eventName, int level);
    /// "FEATURES_CLICKED", "Features" = the feature name.
    void LogEventClickFeatureInGame(const std::string& featureName);
    /// "{mode}_TIME_PLAY_PER_LEVEL", "Levels" = "Level {level} times {seconds}".
    void LogEventTimePlayPerLevel(GameMode gameMode, int level, int seconds);
    /// "ADS_CONSENT", "Personalised" = "yes" or "no": the player's answer to the advert question.
    void LogEventAdsConsent(bool personalised);
    /// Hands the event to the analytics service; an error it raises is logged and the game goes on.
    void LogEvent(const std::string& evName, const std::string& param, const std::string& value);

    void OnInit() override;
    /// The first time the app ever goes to the background: records the first-play date and reports how
    /// long that first run lasted.
    void OnApplicationPause(bool pauseStatus);
};

}  // namespace lb
