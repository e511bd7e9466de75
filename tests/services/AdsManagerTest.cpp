// The advert wrapper over the stand-in service, through the real frame loop: start-up, interstitial pacing
// and back-off, rewarded videos, pause, re-initialisation, handlers across a re-enable, banner reloads, and
// the wait for the player's answer to the advert question.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/device/Lifecycle.h"
#include "platform/device/Network.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/PrefStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "services/AdsConsent.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

constexpr const char* kIntegrationCheck = "Ad service (stand-in): integration check";

// The manager pointer is null until Start has run, and after Restart it belongs to the stopped
// engine until Start is called again. Helpers that use ASSERT return void because those macros
// leave the function they stand in.
class AdsManagerTest : public test::EngineTest {
protected:
    /// Sets the service's fill rules and timings, then creates the manager (and the analytics it logs to).
    /// The advert question is answered "no" first, unless `answered` is false or an answer is stored.
    void Start(const std::string& rules = "always", float loadSeconds = 1, float advertSeconds = 3,
               bool answered = true) {
        // The answer has to be in the preferences before the manager exists, because an unanswered
        // question holds back the banner and every other request. The HasKey check keeps an answer
        // a test stored itself: a stored 1 must not become 0.
        if (answered && !engine().prefs().HasKey(AdsConsent::PREF_ADS_PERSONALISED))
            engine().prefs().SetInt(AdsConsent::PREF_ADS_PERSONALISED, 0);
        AdServiceOptions options;
        std::string error;
        ASSERT_TRUE(AdFillRules::Parse(rules, options.fill, error)) << error;
        options.loadSeconds = loadSeconds;
        options.advertSeconds = advertSeconds;
        // Set before the manager is created, because creating it already asks for the first
        // banner, and that load must follow these rules and timings.
        ads().SetOptions(options);
        engine().scene().CreateGameObject("Analytics")->AddComponent<AnalyticsManager>();
        manager = engine().scene().CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        ASSERT_EQ(AdsManager::Instance(), manager);
    }
    // The log is cleared last, so lines written while the engine stops and starts do not add to a
    // row's counts.
    void Restart() {
        StopEngine();
        StartEngine();
        log_.Clear();
    }
    // Starts from the current options so that only the fill rules change and the timings given to
    // Start stay in force.
    void SetRules(const std::string& rules) {
        AdServiceOptions options = ads().options();
        std::string error;
        ASSERT_TRUE(AdFillRules::Parse(rules, options.fill, error)) << error;
        ads().SetOptions(options);
    }
    AdService& ads() { return engine().ads(); }
    // Turns seconds into frames at sixty to the second. Rounding matters because a float can lie
    // just under its decimal value: 2.1f times 60 comes out slightly below 126 and would be cut to
    // 125 frames.
    void Wait(float seconds) { Steps(int(std::lround(seconds * 60))); }
    /// The "{mode}_ADS" events so far, as their "Types" values.
    std::vector<std::string> AdsEvents() {
        std::vector<std::string> out;
        // The mode is part of the event name, so this picks up adverts logged for the main mode; a
        // show logged for save or erase would not appear here.
        for (const AnalyticsRecord& r : engine().analytics().Recorded())
            if (r.name == "main_ADS" && r.parameter == "Types") out.push_back(r.value);
        return out;
    }
    /// The "ADS_CONSENT" events so far, as "parameter=value".
    std::vector<std::string> ConsentEvents() {
        std::vector<std::string> out;
        for (const AnalyticsRecord& r : engine().analytics().Recorded())
            if (r.name == "ADS_CONSENT") out.push_back(r.parameter + "=" + r.value);
        return out;
    }
    // Presses the button through the input path rather than calling a handler, so the tap has to
    // land on the panel's real position.
    void TapClose() {
        GameObject* close = engine().scene().Find("AdvertPanel/Close");
        ASSERT_TRUE(close) << "no advert panel";
        // The corners read below come from the layout, so it must be brought up to date for a
        // panel that has just appeared.
        engine().ui().UpdateLayout();
        Vec3 w[4];
        static_cast<RectTransform*>(close->transform())->GetWorldCorners(w);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the button.
        const Vec2 s = close->root()->GetComponent<Canvas>()->CanvasToScreen((w[0].XY() + w[2].XY()) * 0.5f);
        // Canvas coordinates grow upwards and input pixels grow downwards, hence the flip: on a
        // screen 1000 high, 900 becomes 100.
        const Vec2 pixel{s.x, engine().screenSize().y - s.y};
        // The press and the release go into separate frames, so the button sees a finger held down
        // before it is lifted.
        test::Feed(engine(), InputEvent::Kind::FingerDown, pixel);
        Step();
        test::Feed(engine(), InputEvent::Kind::FingerUp, pixel);
        Step();
    }
    /// Shows a rewarded video through the wrapper, as the level flow does.
    void ShowRewarded() {
        // A rewarded video needs no load wait, so this can directly follow Start. The check is not
        // a pure query: when no video is ready it logs that and may initialise the service again.
        ASSERT_TRUE(manager->CanShowRewardedAds());
        manager->ShowRewardedAd("VIDEO_REWARD");
        Step();
        ASSERT_TRUE(ads().IsShowing());
    }

    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, StartUpInitialisesTheServiceWithTheBuildKeyAndLoadsTheBanner) {
    Start();
    EXPECT_EQ(manager->appKey_Android, LB_TEST_ADS_APP_KEY);
    EXPECT_EQ(manager->appKey, manager->appKey_Android);
    EXPECT_TRUE(manager->internetPossiblyAvailable);
    EXPECT_TRUE(ads().IsInitialised());
    EXPECT_TRUE(ads().IsTrackingNetworkState());
    EXPECT_TRUE(log_.Has("initialised for banner, interstitial, offerwall, rewardedvideo", LogLevel::Info));
    EXPECT_EQ(log_.Count(kIntegrationCheck, LogLevel::Info), 1);
    EXPECT_EQ(log_.Count("_----LOAD BANNER----"), 1);
    // Six frames more than the one-second load, yet still short of two whole seconds, so the
    // counter below reads 1.
    Wait(1.1f);
    EXPECT_TRUE(ads().IsBannerShown());
    EXPECT_EQ(manager->seconds, 1) << "the seconds counter runs on game time from start-up";

    manager->HideBanner();
    EXPECT_FALSE(ads().IsBannerShown());
    manager->ShowBanner();
    EXPECT_TRUE(ads().IsBannerShown());
    EXPECT_TRUE(log_.Has("Hide banner") && log_.Has("Show banner"));

    // Runs after the other steps so that it covers the lines of start-up and of hiding and showing
    // the banner, at every log level.
    for (const auto& [level, line] : log_.lines())
        EXPECT_EQ(line.find(LB_TEST_ADS_APP_KEY), std::string::npos) << "the key leaked into: " << line;
}

TEST_F(AdsManagerTest, TheFirstInterstitialRequestFindsNoneReadyAndAsksForALoad) {
    Start("interstitial=always");
    Wait(3);
    manager->levelPassCount = 1;
    manager->ShowInterstitial();
    Step();
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(log_.Count("Ad not ready"), 1);
    // One check comes from start-up and one from the request that found nothing ready.
    EXPECT_EQ(log_.Count(kIntegrationCheck, LogLevel::Info), 2) << "the service is initialised again";
    EXPECT_EQ(manager->seconds, 3) << "re-initialisation leaves the counter alone";
    EXPECT_TRUE(AdsEvents().empty());
    // With the single step above this makes 61 frames, just over the one-second load.
    Wait(1);
    EXPECT_TRUE(ads().IsInterstitialReady()) << "the load asked for completed";
}

TEST_F(AdsManagerTest, AReadyInterstitialIsShownAfterTwentySecondsOrTwoCountedWins) {
    struct Row {
        int seconds;
        int levelPassCount;
        bool shown;
    };
    // The limits are inclusive and independent: 20 seconds with no wins is enough, as are two wins
    // after 5 seconds, while 19 seconds with one win misses both and shows nothing.
    for (const Row& row : {Row{25, 0, true}, Row{20, 0, true}, Row{19, 1, false}, Row{5, 2, true},
                           Row{5, 1, false}, Row{5, 0, false}}) {
        SCOPED_TRACE(std::to_string(row.seconds) + " s, " + std::to_string(row.levelPassCount) + " wins");
        Restart();
        Start("interstitial=always");
        manager->ShowInterstitial();  // none ready yet: loads one
        Wait(1.1f);
        ASSERT_TRUE(ads().IsInterstitialReady());
        // Sets the counter back to zero. Without it the 1.1 seconds spent loading would count too,
        // and the 5-second rows would read 6.
        manager->TimeToShowInterAd();  // as if the last interstitial had just closed
        // The extra 0.05 is three frames, enough to be past the whole second without nearing the
        // next: 19.05 seconds is 1143 frames, and 20 would need 1200.
        Wait(float(row.seconds) + 0.05f);
        ASSERT_EQ(manager->seconds, row.seconds);
        manager->levelPassCount = row.levelPassCount;

        manager->ShowInterstitial();
        Step();
        EXPECT_EQ(ads().IsShowing(), row.shown);
        if (row.shown) {
            EXPECT_EQ(manager->seconds, 0);
            EXPECT_EQ(manager->levelPassCount, 0);
            EXPECT_EQ(AdsEvents(), std::vector<std::string>{"Inter"});
            // The advert lasts three seconds and nobody closes it, so this also shows that the
            // counter runs while an advert is on screen.
            Wait(2);
            EXPECT_EQ(manager->seconds, 2) << "the counter starts again from the show";
        } else {
            EXPECT_TRUE(ads().IsInterstitialReady()) << "kept for the next request";
            EXPECT_EQ(manager->levelPassCount, row.levelPassCount);
            EXPECT_TRUE(AdsEvents().empty());
        }
        // A request refused by the pacing takes a different path from one that finds nothing
        // ready: it neither logs this line nor discards the loaded advert.
        EXPECT_EQ(log_.Count("Ad not ready"), 1) << "only the first request found none ready";
    }
}

TEST_F(AdsManagerTest, AClosedInterstitialIsReplacedByANewLoad) {
    Start("interstitial=always", 1, 2);
    manager->ShowInterstitial();
    Wait(1.1f);
    // Two wins make the interstitial due at once, which saves waiting out the twenty seconds.
    manager->levelPassCount = 2;
    manager->ShowInterstitial();
    Wait(2.1f);
    TapClose();
    Step();
    EXPECT_FALSE(ads().IsShowing());
    // No request is made after the close, so the advert found ready here can only come from a load
    // started by the close itself.
    Wait(1.1f);
    EXPECT_TRUE(ads().IsInterstitialReady());
}

TEST_F(AdsManagerTest, FailedInterstitialLoadsBackOffUpToSixtyFourSeconds) {
    Start("interstitial=never");
    std::vector<double> failures;
    // A second handler beside the manager's own, noting the game time of each failure. It holds
    // the vector by reference, so no load may fail once the test body has ended.
    ads().onInterstitialAdLoadFailed.Add(Action<const AdError&>::Bind(
        nullptr, [&](const AdError&) { failures.push_back(Time::TimeSinceStart()); }));
    manager->ShowInterstitial();
    // The first failure comes at 1 s, and each later term is a delay plus one second of loading,
    // which puts failures at 1, 4, 9, 18, 35, 68, 133 and 198. The last 2 is slack; a ninth would
    // not come before 263.
    Wait(1 + 3 + 5 + 9 + 17 + 33 + 65 + 65 + 2);  // eight failures, each load taking 1 s
    ASSERT_EQ(failures.size(), 8u);
    // The attempt count keeps rising after the delay has reached its ceiling, so it is 8 although
    // the last two delays are both 64.
    EXPECT_EQ(manager->interstitialRetryAttempt, 8);
    // Each gap is the back-off delay plus the service's one-second load time.
    const int expected[] = {2, 4, 8, 16, 32, 64, 64};
    // For example, the third and fourth failures fall at 9 and 18: a gap of 9, less 1 for the
    // load, gives the expected 8. The tolerance of six frames absorbs rounding to whole frames.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i] - 1, expected[i], 0.1) << "after failure " << i + 1;
    EXPECT_EQ(log_.Count("Interstitial failed to load with error code: AdError 1: no advert to show",
                         LogLevel::Info),
              8);

    SetRules("interstitial=always");
    // The pending delay is not shortened by the new rules. About 62 of its 64 seconds remain, and
    // the load adds one more, so 66 is enough.
    Wait(66);  // the last back-off, then a load that fills
    EXPECT_TRUE(ads().IsInterstitialReady());
    EXPECT_EQ(manager->interstitialRetryAttempt, 0) << "a ready interstitial resets the count";
}

TEST_F(AdsManagerTest, ARewardIsGrantedOnlyAtACloseThatFollowsTheRewardedEvent) {
    Start("rewarded=always", 1, 3);
    ShowRewarded();
    EXPECT_EQ(AdsEvents(), std::vector<std::string>{"VIDEO_REWARD"});
    // Just past the three-second video, so the rewarded event has arrived while the panel is still
    // open.
    Wait(3.1f);
    EXPECT_TRUE(manager->hasReward);
    EXPECT_EQ(manager->rewardsHandled, 0) << "nothing before the video closes";
    TapClose();
    Step();
    EXPECT_EQ(manager->rewardsHandled, 1);
    // The close uses up the flag; if it stayed set, the next video would pay out even when closed
    // early.
    EXPECT_FALSE(manager->hasReward);

    // Closed early: no rewarded event, nothing granted.
    ShowRewarded();
    Wait(1);
    TapClose();
    // Longer than a whole video, so a countdown still running after the early close would show up
    // as a late reward.
    Wait(5);
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(manager->rewardsHandled, 1);
    EXPECT_FALSE(manager->hasReward);

    // Starts as the opposite of the expected answer, so the check proves that the call wrote it.
    bool isHas = false;
    manager->ShowRewardedAdsIfHas("VIDEO_REWARD", isHas);
    EXPECT_TRUE(isHas);
    Wait(3.2f);
    TapClose();
    Step();
    EXPECT_EQ(manager->rewardsHandled, 2);
    // Three videos were shown and two rewards granted: the event is logged at the show, so the
    // video closed early counts as well.
    EXPECT_EQ(AdsEvents().size(), 3u);
}

TEST_F(AdsManagerTest, NoRewardedVideoReadyLogsAndReinitialisesOnlyWithANetwork) {
    // Must come before Start, because the manager reads the network state while it starts.
    engine().network().SetReachability(NetworkReachability::NotReachable);
    Start("rewarded=never");
    EXPECT_FALSE(manager->internetPossiblyAvailable);
    EXPECT_EQ(log_.Count(kIntegrationCheck, LogLevel::Info), 1) << "start-up initialises regardless";

    EXPECT_FALSE(manager->CanShowRewardedAds());
    manager->ShowInterstitial();
    EXPECT_EQ(log_.Count("Ads not ready!"), 1);
    EXPECT_EQ(log_.Count(kIntegrationCheck, LogLevel::Info), 1) << "no network: no re-initialisation";

    engine().network().SetReachability(NetworkReachability::CarrierData);
    // Starts true so that the false below has to come from the call.
    bool isHas = true;
    manager->ShowRewardedAdsIfHas("VIDEO_REWARD", isHas);
    EXPECT_FALSE(isHas);
    // No frame has run since the network came back, so the flag is brought up to date without
    // waiting for one.
    EXPECT_TRUE(manager->internetPossiblyAvailable);
    EXPECT_EQ(log_.Count("Ads not ready!"), 2);
    EXPECT_EQ(log_.Count(kIntegrationCheck, LogLevel::Info), 2);
    Step();
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_TRUE(AdsEvents().empty());
}

TEST_F(AdsManagerTest, ThePauseStateReachesTheService) {
    Start("rewarded=always", 1, 3);
    ShowRewarded();
    Wait(1);
    engine().lifecycle().PostPause(true);
    Wait(5);
    EXPECT_FALSE(manager->hasReward) << "the countdown stands still while paused";
    // One second of three was used before the pause, leaving 2. The tolerance of three frames
    // covers the extra step made in ShowRewarded.
    EXPECT_NEAR(ads().countdown(), 2, 0.05);
    engine().lifecycle().PostPause(false);
    Wait(2.1f);
    EXPECT_TRUE(manager->hasReward);
}

TEST_F(AdsManagerTest, DisablingDropsOnlyTheRewardedHandlersAndReEnablingAttachesEachOnce) {
    Start("rewarded=always,interstitial=never");
    // Disabling detaches handlers but does not block direct calls, so the video below can still be
    // shown and watched to its end.
    manager->SetEnabled(false);
    // While disabled a watched video grants nothing, but interstitial failures are still handled.
    ShowRewarded();
    manager->ShowInterstitial();
    Wait(3.2f);
    TapClose();
    Step();
    EXPECT_FALSE(manager->hasReward);
    EXPECT_EQ(manager->rewardsHandled, 0);
    EXPECT_EQ(manager->interstitialRetryAttempt, 1);

    // Enabling twice with a disable between would leave two rewarded handlers if disabling did not
    // detach the first, and a single close would then grant two rewards.
    manager->SetEnabled(true);
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    // One request from start-up and one from each of the two enablings.
    EXPECT_EQ(log_.Count("_----LOAD BANNER----"), 3);
    ShowRewarded();
    Wait(3.2f);
    TapClose();
    Step();
    EXPECT_EQ(manager->rewardsHandled, 1);

    manager->ShowInterstitial();
    Wait(1.1f);
    EXPECT_EQ(manager->interstitialRetryAttempt, 2) << "one handler, one count per failure";
}

TEST_F(AdsManagerTest, AFailingBannerIsAskedForAgainAtMostOncePerLoadTime) {
    struct Row {
        float loadSeconds;
        float wait;
        int most;
    };
    // With no load time a retry can come at most once per frame, hence 60 in one second. With a
    // one-second load, 5.5 seconds leave room for about five, so 6 is the ceiling. The lower
    // bound, half of that, proves that the retries go on.
    for (const Row& row : {Row{0, 1, 60}, Row{1, 5.5f, 6}}) {
        SCOPED_TRACE("load time " + std::to_string(row.loadSeconds));
        Restart();
        Start("banner=never", row.loadSeconds);
        Wait(row.wait);
        const int failures =
            log_.Count("__load banner failed: AdError 1: no advert to show --des:no advert to show");
        EXPECT_GE(failures, row.most / 2);
        EXPECT_LE(failures, row.most);
        // Each failure is followed by exactly one new request, and the start-up request adds the
        // one extra.
        EXPECT_EQ(log_.Count("_----LOAD BANNER----"), failures + 1);
        EXPECT_FALSE(ads().IsBannerShown());
    }
}

TEST_F(AdsManagerTest, NothingIsAskedForBeforeTheAdvertQuestionIsAnsweredAndTheBannerWaitsForIt) {
    Start("always", 1, 3, /*answered=*/false);
    EXPECT_TRUE(ads().IsInitialised()) << "the service starts; it is asked for nothing";
    EXPECT_FALSE(ads().IsAdTrackingAllowed());
    EXPECT_TRUE(manager->bannerWaitsForAnswer);
    // Every way the game asks for an advert, and the reloads that follow failures and closes.
    Wait(25);
    // With 25 seconds passed and three wins both pacing limits are met, so only the missing answer
    // can hold the interstitial back.
    manager->levelPassCount = 3;
    manager->ShowInterstitial();
    EXPECT_FALSE(manager->CanShowRewardedAds());
    bool isHas = true;
    manager->ShowRewardedAdsIfHas("VIDEO_REWARD", isHas);
    EXPECT_FALSE(isHas);
    manager->LoadBanner();
    Wait(2);
    EXPECT_EQ(ads().requestsAsked().total(), 0);
    EXPECT_FALSE(ads().IsBannerShown());
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(log_.Count("_----LOAD BANNER----"), 0);
    EXPECT_EQ(log_.Count(kIntegrationCheck, LogLevel::Info), 1) << "no re-initialisation either";
    EXPECT_TRUE(AdsEvents().empty());

    // A refusal of personalised adverts is still an answer and releases the banner. The request
    // goes out inside this call, before another frame runs.
    manager->SetAdsPersonalised(false);
    EXPECT_FALSE(manager->bannerWaitsForAnswer);
    EXPECT_EQ(ads().requestsAsked().banner, 1) << "the waiting banner is asked for with the answer";
    Wait(1.1f);
    EXPECT_TRUE(ads().IsBannerShown());
    manager->SetAdsPersonalised(true);  // changed later: the banner is not asked for again
    EXPECT_EQ(ads().requestsAsked().banner, 1);
    manager->ShowInterstitial();
    EXPECT_EQ(ads().requestsAsked().interstitial, 1);
}

TEST_F(AdsManagerTest, EachAnswerIsStoredSetsTheTrackingSwitchIsLoggedAndRewardedVideosPayEitherWay) {
    for (const bool personalised : {true, false}) {
        SCOPED_TRACE(personalised ? "yes" : "no");
        Restart();
        Start("always", 1, 3, /*answered=*/false);
        manager->SetAdsPersonalised(personalised);
        EXPECT_TRUE(AdsConsent::IsAnswered());
        // The default of -1 tells a missing key apart from a stored 0.
        EXPECT_EQ(engine().prefs().GetInt(AdsConsent::PREF_ADS_PERSONALISED, -1), personalised ? 1 : 0);
        EXPECT_EQ(ads().IsAdTrackingAllowed(), personalised);
        // The choice, and nothing of the player.
        EXPECT_EQ(ConsentEvents(),
                  std::vector<std::string>{personalised ? "Personalised=yes" : "Personalised=no"});

        ShowRewarded();
        Wait(3.1f);
        TapClose();
        Step();
        EXPECT_EQ(manager->rewardsHandled, 1);
    }
}

TEST_F(AdsManagerTest, AStoredAnswerReachesTheTrackingSwitchBeforeTheServiceStarts) {
    for (const int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        Restart();
        // Stored after Restart, in the new engine's preferences, and before Start, which then
        // leaves the value alone.
        engine().prefs().SetInt(AdsConsent::PREF_ADS_PERSONALISED, stored);
        Start();
        EXPECT_EQ(ads().IsAdTrackingAllowed(), stored == 1);
        // The integration check runs before the service is initialised and says what the switch was.
        EXPECT_TRUE(log_.Has(stored ? "  personalised adverts allowed" : "  personalised adverts not allowed",
                             LogLevel::Info));
        EXPECT_FALSE(manager->bannerWaitsForAnswer);
        EXPECT_EQ(ads().requestsAsked().banner, 1);
        EXPECT_TRUE(ConsentEvents().empty()) << "a stored answer is not logged again";
    }
}

}  // namespace
}  // namespace lb
