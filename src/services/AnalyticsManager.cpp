// Analytics events and the first-run length.
#include "services/AnalyticsManager.h"

#include <exception>

#include "core/DataKey.h"
#include "core/DataManager.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/PrefStore.h"
#include "services/AnalyticsEvent.h"

namespace lb {
namespace {

// Turns moments of play into named events with one string parameter each: the specific methods
// fill the mode into a name template, turn numbers into text and end in LogEvent, the one place
// here that calls the analytics service. OnInit hooks the pause callback; the first pause that
// finds no start date stores one in both DataManager and PlayerPrefs and reports how long the run
// lasted. The first-day event and the pause handler share NotRecorded as their test for a missing
// date.
constexpr const char* kLevels = "Levels";

// The year alone tells a missing date from a real one: 2020 counts as not recorded, 2021 as
// recorded.
bool NotRecorded(const DateTime& date) {
    return date.year <= 2020;
}

}  // namespace

std::string AnalyticsEvent::Format(const char* name, GameMode mode) {
    std::string text = name;
    // Replaces the first "{0}" only; a name without it, such as FEATURES_CLICKED, comes back
    // unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, GameModeName(mode));
    return text;
}

std::string AnalyticsFeature::BackToHome(GameMode mode) {
    return GameModeName(mode) + "_BACK_TO_HOME";
}

void AnalyticsManager::OnInit() {
    Engine::Current().lifecycle().onPause.Add(Action<bool>(this, &AnalyticsManager::OnApplicationPause));
}

void AnalyticsManager::LogEventEndgame(GameMode gameMode, int level) {
    LogEvent(AnalyticsEvent::Format(AnalyticsEvent::LEVEL_COMPLETED, gameMode), kLevels,
             std::to_string(level));
}

void AnalyticsManager::LogEventShowAds(const std::string& adType, GameMode mode) {
    LogEvent(AnalyticsEvent::Format(AnalyticsEvent::ADS, mode), "Types", adType);
}

void AnalyticsManager::LogEventPassedStageOnFirstDay(const DateTime& startTimePlay, GameMode gameMode,
                                                     int level) {
    // Compares calendar days, not elapsed hours: a start at 23:50 no longer counts at 00:10. A
    // missing date passes, because OnApplicationPause writes it only when the app first goes to
    // the background.
    if (startTimePlay.DayNumber() != DateTime::Now().DayNumber() && !NotRecorded(startTimePlay)) return;
    LogEvent(AnalyticsEvent::Format(AnalyticsEvent::PASSED_LEVEL_ON_FIRST_DAY, gameMode), kLevels,
             std::to_string(level));
}

void AnalyticsManager::LogEventTotalMinutesInFirstSection(int minutes) {
    LogEvent(AnalyticsEvent::TOTAL_SECONDS_IN_FIRST_SECTION, "SECONDS", std::to_string(minutes));
}

void AnalyticsManager::LogEventLevelPlay(int Level, GameMode gameMode) {
    LogEvent(AnalyticsEvent::Format(AnalyticsEvent::LEVEL_PLAY, gameMode), kLevels, std::to_string(Level));
}

void AnalyticsManager::LogEventLikeOrDislike(const std::string& eventName, int level) {
    LogEvent(eventName, kLevels, std::to_string(level));
}

void AnalyticsManager::LogEventClickFeatureInGame(const std::string& featureName) {
    LogEvent(AnalyticsEvent::FEATURES_CLICKED, "Features", featureName);
}

void AnalyticsManager::LogEventTimePlayPerLevel(GameMode gameMode, int level, int seconds) {
    LogEvent(AnalyticsEvent::Format(AnalyticsEvent::TIME_PLAY_PER_LEVEL, gameMode), kLevels,
             "Level " + std::to_string(level) + " times " + std::to_string(seconds));
}

void AnalyticsManager::LogEventAdsConsent(bool personalised) {
    LogEvent(AnalyticsEvent::ADS_CONSENT, "Personalised", personalised ? "yes" : "no");
}

void AnalyticsManager::LogEvent(const std::string& evName, const std::string& param,
                                const std::string& value) {
    try {
        Engine::Current().analytics().LogEvent(evName, param, value);
    } catch (const std::exception& e) {
        Log::Error("Analytics event ", evName, " not logged: ", e.what());
    }
}

void AnalyticsManager::OnApplicationPause(bool pauseStatus) {
    DataManager* data = DataManager::Instance();
    // The callback also runs on resume, with false, which must not end the first run.
    if (!pauseStatus || !data || !NotRecorded(data->firstTimeOnTheGame)) return;
    const DateTime now = DateTime::Now();
    // Filling the date in memory makes NotRecorded false from now on, so later pauses return early
    // and the event is sent once; the stored copy is for later starts.
    data->firstTimeOnTheGame = now;
    PlayerPrefs::SetString(DataKey::FirstTimeStart, now.ToString());
    LogEventTotalMinutesInFirstSection(int(now.TotalSeconds() - data->timeStart.TotalSeconds()));
}

}  // namespace lb
