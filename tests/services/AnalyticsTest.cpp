// Analytics: the events' names and values, the stand-in sink's file, the first-run length and the
// readiness checks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/DataKey.h"
#include "core/DataManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/PrefStore.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsStartup.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Follows analytics events from the calls on AnalyticsManager to the records the service keeps and
// the file it appends to, and checks how AnalyticsStartup waits for the service to become ready.
// The first fixture holds the clock at this moment, so dates and lengths of play can be compared
// exactly. The second needs real time as well as frames, since readiness answers arrive from
// another thread.
const DateTime kMorning{2026, 12, 23, 9, 0, 0};

// The fixed clock is static and outlives the engine, so it is set before the engine starts and
// released after it stops; otherwise later tests would run at this date.
class AnalyticsTest : public test::EngineTest {
protected:
    void SetUp() override {
        DateTime::SetFixedNow(kMorning);
        StartEngine();
        Build();
    }
    void TearDown() override {
        StopEngine();
        DateTime::SetFixedNow(std::nullopt);
    }
    // Leaves the clock where it is. The options carry the data directory, so two restarts with the
    // same options act as two runs of the game over one file.
    void Restart(EngineOptions options) {
        StopEngine();
        StartEngine(std::move(options));
        Build();
    }
    // Runs after every engine start, because both pointers refer to objects in the current scene.
    void Build() {
        data = engine().scene().CreateGameObject("DataManager")->AddComponent<DataManager>();
        manager = engine().scene().CreateGameObject("Analytics")->AddComponent<AnalyticsManager>();
    }
    // Returns a separate list, so events logged later do not appear in it and tests must call it
    // again after acting.
    std::vector<AnalyticsRecord> Events() { return engine().analytics().Recorded(); }

    DataManager* data = nullptr;
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, EachOperationLogsItsNameParameterAndValue) {
    struct Case {
        std::function<void(AnalyticsManager&)> call;
        const char* name;
        const char* parameter;
        const char* value;
    };
    // Values are logged as text. A play time packs two numbers into one value, so level 3 and 42
    // become "Level 3 times 42". The first-section entry passes 95 through unchanged, so its
    // argument is in seconds despite the method's name.
    const Case cases[] = {
        {[](auto& m) { m.LogEventEndgame(GameMode::save, 7); }, "save_LEVEL_COMPLETED", "Levels", "7"},
        {[](auto& m) { m.LogEventTimePlayPerLevel(GameMode::main, 3, 42); }, "main_TIME_PLAY_PER_LEVEL",
         "Levels", "Level 3 times 42"},
        {[](auto& m) { m.LogEventShowAds("VIDEO_REWARD", GameMode::main); }, "main_ADS", "Types",
         "VIDEO_REWARD"},
        {[](auto& m) { m.LogEventShowAds("Inter", GameMode::main); }, "main_ADS", "Types", "Inter"},
        {[](auto& m) { m.LogEventLevelPlay(12, GameMode::erase); }, "erase_LEVEL_PLAY", "Levels", "12"},
        {[](auto& m) {
             // Here the caller builds the event name, and the mode becomes its prefix: DISLIKES
             // with save gives save_DISLIKES.
             m.LogEventLikeOrDislike(AnalyticsEvent::Format(AnalyticsEvent::DISLIKES, GameMode::save), 4);
         },
         "save_DISLIKES", "Levels", "4"},
        {[](auto& m) { m.LogEventClickFeatureInGame(AnalyticsFeature::BackToHome(GameMode::erase)); },
         "FEATURES_CLICKED", "Features", "erase_BACK_TO_HOME"},
        {[](auto& m) { m.LogEventClickFeatureInGame(AnalyticsFeature::TIPS_50_BRAINS_BTN); },
         "FEATURES_CLICKED", "Features", "50_BRAINS_TIP_BTN"},
        {[](auto& m) { m.LogEventTotalMinutesInFirstSection(95); }, "TOTAL_SECONDS_IN_FIRST_SECTION",
         "SECONDS", "95"},
    };
    for (const Case& c : cases) {
        // The list grows across the cases, so the count is taken afresh to prove that a call logs
        // exactly one event.
        const std::size_t before = Events().size();
        c.call(*manager);
        auto events = Events();
        ASSERT_EQ(events.size(), before + 1) << c.name;
        EXPECT_EQ(events.back().name, c.name);
        EXPECT_EQ(events.back().parameter, c.parameter) << c.name;
        EXPECT_EQ(events.back().value, c.value) << c.name;
    }
}

TEST_F(AnalyticsTest, PassedOnFirstDayOnlyOnTheFirstPlayDateOrBeforeOneIsRecorded) {
    // The clock stands at 09:00 on the same day, so only the date is compared and the time of day
    // is ignored.
    manager->LogEventPassedStageOnFirstDay({2026, 12, 23, 23, 59, 59}, GameMode::main, 1);
    // This date stands for a first play not yet recorded, and so it counts as the first day.
    manager->LogEventPassedStageOnFirstDay({2020, 6, 1, 0, 0, 0}, GameMode::main, 2);
    manager->LogEventPassedStageOnFirstDay({2026, 12, 22, 9, 0, 0}, GameMode::main, 3);
    // The same day and month one year earlier, which would pass if the year were left out of the
    // comparison.
    manager->LogEventPassedStageOnFirstDay({2025, 12, 23, 9, 0, 0}, GameMode::main, 4);
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "main_PASSED_LEVEL_ON_FIRST_DAY");
    EXPECT_EQ(events[0].value, "1");
    EXPECT_EQ(events[1].value, "2");
}

TEST_F(AnalyticsTest, TheFirstTimeInTheBackgroundReportsTheFirstRunOnce) {
    // Moves the clock 1 minute 35 seconds past the engine's start, which is the 95 expected below.
    DateTime::SetFixedNow(DateTime{2026, 12, 23, 9, 1, 35});
    engine().lifecycle().PostPause(false);
    EXPECT_TRUE(Events().empty()) << "a resume is not a pause";
    engine().lifecycle().PostPause(true);
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "TOTAL_SECONDS_IN_FIRST_SECTION");
    EXPECT_EQ(events[0].value, "95");
    // What is stored is the moment of going to the background, not the start of the run, and the
    // data manager's field is updated to match.
    EXPECT_EQ(PlayerPrefs::GetString(DataKey::FirstTimeStart), "2026-12-23 09:01:35");
    EXPECT_EQ(data->firstTimeOnTheGame, (DateTime{2026, 12, 23, 9, 1, 35}));

    engine().lifecycle().PostPause(false);
    // Once a first-play date is stored, a further pause has no first run left to report.
    engine().lifecycle().PostPause(true);
    EXPECT_EQ(Events().size(), 1u) << "the first-play date is known by now";
}

TEST_F(AnalyticsTest, TheSinkAppendsOneJsonLinePerEventAcrossRuns) {
    test::TempDir dir;
    EngineOptions options;
    options.dataDir = dir.str();
    Restart(options);
    manager->LogEventEndgame(GameMode::main, 3);
    // Ends the first run, so the second has to add to an existing file instead of replacing it.
    Restart(options);
    manager->LogEventTimePlayPerLevel(GameMode::main, 3, 42);

    std::istringstream lines(test::ReadFile(dir.path() / AnalyticsService::kFileName));
    std::vector<nlohmann::json> events;
    // Each line is parsed alone, so an event spread over several lines, or an array around them,
    // would fail here.
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2u);
    // Comparing the whole object rules out extra fields and shows that the level stays the string
    // "3".
    EXPECT_EQ(events[0], (nlohmann::json{{"time", "2026-12-23 09:00:00"},
                                         {"name", "main_LEVEL_COMPLETED"},
                                         {"parameter", "Levels"},
                                         {"value", "3"}}));
    EXPECT_EQ(events[1]["value"], "Level 3 times 42");
}

TEST_F(AnalyticsTest, AFailingSinkIsLoggedAndTheGameGoesOn) {
    test::TempDir dir;
    // A directory with the file's name makes opening it fail whatever rights the test runs with,
    // which a read-only file would not ensure.
    std::filesystem::create_directory(dir.path() / AnalyticsService::kFileName);  // cannot be appended to
    EngineOptions options;
    options.dataDir = dir.str();
    Restart(options);
    manager->LogEventEndgame(GameMode::main, 3);
    manager->LogEventEndgame(GameMode::main, 4);
    // Two lines for two events: a first failure does not stop the service from trying the next
    // write.
    EXPECT_EQ(log_.Count("Analytics event main_LEVEL_COMPLETED not logged"), 2);
    EXPECT_EQ(Events().size(), 2u) << "the service still keeps what it was given";
}

class AnalyticsStartupTest : public test::EngineTest {
protected:
    AnalyticsStartup* MakeStartup(float maxTime) {
        GameObject* g = engine().scene().CreateGameObject("AnalyticsStartup");
        auto* startup = g->AddComponent<AnalyticsStartup>();
        // Set after the component is added but before any frame is stepped, so the limit is in
        // place when frames begin.
        startup->maxTime = maxTime;
        return startup;
    }
    /// Frames of one second until `done` holds; the answers come from another thread, so real time passes
    /// between frames too.
    template <class Pred>
    bool StepUntil(Pred done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            Step(1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // When the frames are used up this waits up to two more seconds (400 times 5 ms) without
        // stepping, so a late answer can still arrive but no new check is started by a frame.
        for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }
};

TEST_F(AnalyticsStartupTest, AReadyServiceIsTakenAndTheChecksStop) {
    AnalyticsStartup* startup = MakeStartup(60);
    ASSERT_TRUE(StepUntil([&] { return startup->isInitialized(); }, 3));
    EXPECT_EQ(startup->dependencyStatus(), AnalyticsDependencyStatus::Available);
    EXPECT_EQ(startup->service(), &engine().analytics());
    // This field counts checks, so a value that stays the same over five more frames means that no
    // further check was made.
    const float checks = startup->time;
    Steps(5, 1.0f);
    EXPECT_EQ(startup->time, checks) << "no checks once ready";
    EXPECT_TRUE(log_.Has("Analytics is ready"));
}

TEST_F(AnalyticsStartupTest, AnUnavailableServiceIsAskedAtMostMaxTimeTimes) {
    // Must be in place before the first check, or the service could answer that it is available.
    engine().analytics().SetReadinessOverride(AnalyticsDependencyStatus::UnavailableMissing);
    AnalyticsStartup* startup = MakeStartup(3);
    // Ten frames leave room for more than the three allowed checks, so the limit and not the frame
    // count ends them.
    StepUntil(
        [&] { return log_.Count("Could not resolve all analytics dependencies: UnavailableMissing") == 3; },
        10);
    Steps(5, 1.0f);
    EXPECT_EQ(startup->time, 3);
    EXPECT_FALSE(startup->isInitialized());
    EXPECT_EQ(startup->service(), nullptr);
    EXPECT_EQ(startup->dependencyStatus(), AnalyticsDependencyStatus::UnavailableMissing);
}

}  // namespace
}  // namespace lb
