// The stand-in advert service through the real frame loop: fill rules, event timing, the shown advert's
// countdown, close button and input blocking, loads, the banner, pause, the network and the key check.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Network.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestSupport.h"

namespace lb {
namespace {
using K = InputEvent::Kind;

// Drives the advert service by engine frames and checks what it reports, in which order and after
// how long. StartAds sets the options, initialises the service and then attaches an EventRecorder;
// a test calls the service, lets frames pass with Step or Wait, and compares the lines that Events
// returns and clears. Taps are aimed at window pixels worked out from the current UI layout. The
// rule parsers are tested without an engine, and a last fixture adds a headless display to read
// colours from drawn frames.
const std::vector<std::string> kUnits = {"rewardedvideo", "interstitial", "offerwall", "banner"};
// Has the form Init accepts: eight lower-case hexadecimal digits.
constexpr const char* kKey = "3f9a1c7e";

/// Every event of the service as a line ("rewarded VIDEO_REWARD", "load failed 1"), with the frame it came
/// in.
class EventRecorder {
public:
    // The handlers keep `this` and are not removed here, so the recorder must stay at its address
    // for as long as the service can raise events.
    explicit EventRecorder(AdService& ads) {
        Add(ads.onRewardedVideoAdOpened, "opened");
        Add(ads.onRewardedVideoAdStarted, "started");
        Add(ads.onRewardedVideoAdEnded, "ended");
        ads.onRewardedVideoAdRewarded.Add(Action<const AdPlacement&>::Bind(
            nullptr, [this](const AdPlacement& p) { Push("rewarded " + p.name); }));
        Add(ads.onRewardedVideoAdClosed, "closed");
        AddError(ads.onRewardedVideoAdShowFailed, "show failed");
        Add(ads.onInterstitialAdReady, "ready");
        AddError(ads.onInterstitialAdLoadFailed, "load failed");
        Add(ads.onInterstitialAdOpened, "inter opened");
        Add(ads.onInterstitialAdShowSucceeded, "inter shown");
        AddError(ads.onInterstitialAdShowFailed, "inter show failed");
        Add(ads.onInterstitialAdClosed, "inter closed");
        Add(ads.onBannerAdLoaded, "banner loaded");
        AddError(ads.onBannerAdLoadFailed, "banner failed");
        Add(ads.onBannerAdClicked, "banner clicked");
    }
    std::vector<std::string> lines;
    std::vector<std::int64_t> frames;
    /// The lines so far, then forgets them.
    std::vector<std::string> Take() {
        // Lines and frames are parallel, one entry each per event, so both have to be emptied
        // together.
        frames.clear();
        return std::exchange(lines, {});
    }

private:
    void Push(std::string line) {
        lines.push_back(std::move(line));
        frames.push_back(Time::FrameCount());
    }
    void Add(Event<>& e, std::string name) {
        // The name is captured by value because the handler runs long after this call has
        // returned.
        e.Add(Action<>::Bind(nullptr, [this, name] { Push(name); }));
    }
    void AddError(Event<const AdError&>& e, std::string name) {
        // The error code ends the line, so a test can tell the reasons for a failure apart: "load
        // failed 1" when the fill rule refuses, "load failed 2" without a network.
        e.Add(Action<const AdError&>::Bind(
            nullptr, [this, name](const AdError& error) { Push(name + " " + std::to_string(error.code)); }));
    }
};

using Lines = std::vector<std::string>;

/// Adds up the touches the game's Input reports, frame by frame.
class TouchReader : public Component {
public:
    LB_OBJECT(TouchReader, Component)
    int* seen = nullptr;
    // A finger held for two frames counts twice, so the sum is useful only compared with zero.
    // `seen` has to be set before the first frame.
    void Update() override { *seen += Input::touchCount(); }
};

class AdServiceTest : public test::EngineTest {
protected:
    AdService& ads() { return engine().ads(); }
    // The recorder is attached last: Events may be called only after this, and an event delivered
    // earlier is not in its lines.
    void StartAds(AdServiceOptions options = {}) {
        ads().SetOptions(options);
        ads().Init(kKey, kUnits);
        recorder_ = std::make_unique<EventRecorder>(ads());
    }
    // Kinds that the rules do not name keep the default, "always". A rule that fails to parse ends
    // this helper before the service is initialised.
    void StartAds(const std::string& rules) {
        AdServiceOptions options;
        std::string error;
        ASSERT_TRUE(AdFillRules::Parse(rules, options.fill, error)) << error;
        StartAds(options);
    }
    // Frames are a sixtieth of a second. Adding a half rounds to the nearest frame, so that 1.1 s
    // gives 66 frames even if the float product lands just below 66.
    void Wait(float seconds) { Steps(int(seconds * 60 + 0.5f)); }
    Lines Events() { return recorder_->Take(); }

    /// Window pixel (origin top left) of the centre of a UI object.
    Vec2 PixelOf(const std::string& path) {
        GameObject* g = engine().scene().Find(path);
        if (!g) {
            ADD_FAILURE() << "no object " << path;
            return {};
        }
        // The corners come from the last layout, which may be older than an object made or changed
        // since.
        engine().ui().UpdateLayout();
        Vec3 w[4];
        // The path must name a UI object, as the cast does not check that its transform is a
        // RectTransform.
        static_cast<RectTransform*>(g->transform())->GetWorldCorners(w);
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre.
        const Vec2 centre = (w[0].XY() + w[2].XY()) * 0.5f;
        const Vec2 s = g->root()->GetComponent<Canvas>()->CanvasToScreen(centre);
        // Canvas screen coordinates count up from the bottom and finger events count down from the
        // top: on a screen 1920 high, 100 becomes 1820.
        return {s.x, engine().screenSize().y - s.y};
    }
    // Press and lift get a frame each, so a tap takes two frames and its click comes in the
    // second. Tests that count frames after a tap rely on this.
    void Tap(Vec2 pixel) {
        test::Feed(engine(), K::FingerDown, pixel);
        Step();
        test::Feed(engine(), K::FingerUp, pixel);
        Step();
    }
    void TapClose() { Tap(PixelOf("AdvertPanel/Close")); }
    GameObject* Panel() { return engine().scene().Find(AdService::kPanelName); }
    // A missing panel or label gives "(none)", so a comparison fails with readable text instead of
    // following a null pointer.
    std::string PanelText(const std::string& path) {
        GameObject* g = engine().scene().Find(std::string(AdService::kPanelName) + "/" + path);
        Label* label = g ? g->GetComponent<Label>() : nullptr;
        return label ? label->text : "(none)";
    }

    std::unique_ptr<EventRecorder> recorder_;
};

TEST(AdFillRule, ReadsEveryFormAndRefusesBadTextWithAClearMessage) {
    for (std::string good : {"always", "never", "every:1", "every:3", "after:0", "after:20", "after:2.5"}) {
        AdFillRule rule;
        std::string error;
        EXPECT_TRUE(AdFillRule::Parse(good, rule, error)) << good << ": " << error;
        // Writing the rule back must give the same text, which also shows that the number was
        // kept: "after:2.5" does not come back as "after:2".
        EXPECT_EQ(rule.ToString(), good);
    }
    struct Bad {
        std::string text, message;
    };
    for (const Bad& bad :
         {Bad{"", "empty rule"},
          Bad{"sometimes", "unknown rule \"sometimes\": expected always, never, every:N"},
          Bad{"Always", "unknown rule \"Always\""},
          Bad{"every:0", "\"every:0\": N must be a whole number from 1"},
          Bad{"every:-2", "N must be a whole number"}, Bad{"every:2.5", "N must be a whole number"},
          Bad{"every:", "N must be a whole number"},
          Bad{"after:-1", "\"after:-1\": S must be a number of seconds, 0 or more"},
          Bad{"after:soon", "S must be a number of seconds"},
          Bad{"after:inf", "S must be a number of seconds"}, Bad{"every:3 ", "N must be a whole number"}}) {
        AdFillRule rule;
        std::string error;
        // Looks for a part of the message, so a row can quote just the words that matter for its
        // case.
        EXPECT_FALSE(AdFillRule::Parse(bad.text, rule, error)) << bad.text;
        EXPECT_NE(error.find(bad.message), std::string::npos) << bad.text << " gave: " << error;
    }
}

TEST(AdFillRules, OneRuleForAllOrKindsByNameAndAFailureChangesNothing) {
    AdFillRules rules;
    std::string error;
    ASSERT_TRUE(AdFillRules::Parse("every:2", rules, error)) << error;
    EXPECT_EQ(rules.ToString(), "rewarded=every:2,interstitial=every:2,banner=every:2");
    // Parsing into rules that already hold values replaces the named kinds and leaves the others,
    // here rewarded, as they were.
    ASSERT_TRUE(AdFillRules::Parse("interstitial=never,banner=after:30", rules, error)) << error;
    EXPECT_EQ(rules.ToString(), "rewarded=every:2,interstitial=never,banner=after:30")
        << "rewarded kept its rule";

    struct Bad {
        std::string text, message;
    };
    for (const Bad& bad :
         {Bad{"video=always", "unknown advert kind \"video\": expected rewarded, interstitial or banner"},
          Bad{"rewarded=sometimes", "rewarded: unknown rule \"sometimes\""},
          Bad{"rewarded=always,", "\"\": expected KIND=RULE"},
          Bad{"always,never", "\"always\": expected KIND=RULE"}, Bad{"banner=", "banner: empty rule"},
          Bad{"rewarded=never,interstitial=every:0", "interstitial: \"every:0\""}}) {
        // The last row begins with a valid part. Had it been stored before the second part failed,
        // rewarded would have changed from every:2 to never.
        AdFillRules before = rules;
        EXPECT_FALSE(AdFillRules::Parse(bad.text, rules, error)) << bad.text;
        EXPECT_NE(error.find(bad.message), std::string::npos) << bad.text << " gave: " << error;
        EXPECT_EQ(rules.ToString(), before.ToString()) << bad.text;
    }

    float seconds = 5;
    EXPECT_TRUE(AdServiceOptions::ParseSeconds("0.5", seconds, error));
    EXPECT_FLOAT_EQ(seconds, 0.5f);
    // A refused text must leave the earlier 0.5 in place. The rows cover an empty text, a negative
    // number, a word, a value that is not a number, one above 3600 and a number with a unit after
    // it.
    for (std::string bad : {"", "-1", "soon", "nan", "1e9", "5s"}) {
        EXPECT_FALSE(AdServiceOptions::ParseSeconds(bad, seconds, error)) << bad;
        EXPECT_NE(error.find("expected a number of seconds from 0 to 3600"), std::string::npos) << error;
        EXPECT_FLOAT_EQ(seconds, 0.5f);
    }
}

TEST_F(AdServiceTest, RewardedAvailabilityFollowsTheFillRule) {
    struct Row {
        std::string rule;
        float waitBefore;  // seconds of game time after initialisation before the run of queries
        std::string answers;
    };
    // Each query is one request: under every:3 the third and sixth are filled. An after:2 rule
    // still refuses at 1.5 s and already fills at 2 s.
    for (const Row& row : {Row{"always", 0, "yyyyyy"}, Row{"never", 0, "nnnnnn"}, Row{"every:3", 0, "nnynny"},
                           Row{"every:1", 0, "yyy"}, Row{"after:2", 1.5f, "nnn"}, Row{"after:2", 2.0f, "yyy"},
                           Row{"after:0", 0, "yy"}}) {
        SCOPED_TRACE(row.rule + " after " + std::to_string(row.waitBefore) + " s");
        // A new engine for each row starts the request count and the clock from the beginning;
        // otherwise the queries of one row would shift the answers of the next.
        StopEngine();
        StartEngine();
        StartAds(row.rule);
        Wait(row.waitBefore);
        std::string answers;
        // All queries fall in the same frame, so the answers show that the rule counts calls and
        // not frames.
        for (std::size_t i = 0; i < row.answers.size(); ++i)
            answers += ads().IsRewardedVideoAvailable() ? 'y' : 'n';
        EXPECT_EQ(answers, row.answers);
    }
}

TEST_F(AdServiceTest, EachKindCountsItsOwnRequestsByItsOwnRule) {
    StartAds("rewarded=never,interstitial=every:2");
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    ads().LoadInterstitial();  // interstitial request 1: not filled
    // A load is answered about a second after the request, whether it is filled or not, so 1.1 s
    // is enough to receive the event.
    Wait(1.1f);
    EXPECT_EQ(Events(), (Lines{"load failed 1"}));
    ads().LoadInterstitial();  // request 2: filled
    Wait(1.1f);
    EXPECT_EQ(Events(), (Lines{"ready"}));
    ads().LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom, "BANNER_KEY");  // banner keeps "always"
    Wait(1.1f);
    EXPECT_EQ(Events(), (Lines{"banner loaded"}));
}

TEST_F(AdServiceTest, EventsArriveInALaterFrameNeverInsideTheCall) {
    StartAds();
    ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    ads().ShowRewardedVideo("VIDEO_REWARD");
    ads().ShowInterstitial();  // none loaded: show failed, also queued
    EXPECT_TRUE(recorder_->lines.empty());
    // The calls were made in this frame, so each recorded frame number has to be greater than it.
    const std::int64_t frame = Time::FrameCount();
    Step();
    // The failed show has code 5 here, asked for right after the video, and code 4 further down,
    // asked for once the video has closed.
    EXPECT_EQ(recorder_->lines, (Lines{"opened", "started", "inter show failed 5"}));
    for (std::int64_t f : recorder_->frames) EXPECT_GT(f, frame);

    // A handler that calls the service: what it causes comes a frame later still.
    Events();
    // Added after the recorder's handler for the same event. The show it asks for is made while
    // "closed" is being delivered, so its failure must wait for the next frame.
    ads().onRewardedVideoAdClosed.Add(Action<>::Bind(nullptr, [this] { ads().ShowInterstitial(); }));
    TapClose();  // down and up: the click happens in the second frame's input step
    EXPECT_EQ(Events(), Lines{}) << "the close is delivered in the frame after the click";
    Step();
    EXPECT_EQ(Events(), (Lines{"closed"}));
    Step();
    EXPECT_EQ(Events(), (Lines{"inter show failed 4"}));
}

TEST_F(AdServiceTest, ARewardedVideoWatchedToTheEndRewardsThenCloses) {
    AdServiceOptions options;
    options.advertSeconds = 3;
    StartAds(options);
    ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    ads().ShowRewardedVideo("VIDEO_REWARD");
    Step();
    EXPECT_EQ(Events(), (Lines{"opened", "started"}));
    ASSERT_TRUE(Panel());
    EXPECT_EQ(PanelText("Card/Kind"), "Rewarded video");
    EXPECT_EQ(PanelText("Card/Countdown"), "3");
    Wait(1.0f);
    EXPECT_EQ(PanelText("Card/Countdown"), "2");
    // With the first second this makes 2.9 s of the 3, just short of the end; the 0.2 s that
    // follow carry it past.
    Wait(1.9f);
    EXPECT_EQ(Events(), Lines{}) << "no reward before the countdown ends";
    Wait(0.2f);
    // The reward comes with the end of the countdown and does not wait for the close, which is
    // reported separately below.
    EXPECT_EQ(Events(), (Lines{"ended", "rewarded VIDEO_REWARD"}));
    EXPECT_EQ(PanelText("Card/Countdown"), "Done");
    EXPECT_TRUE(Panel()) << "the advert stays until the player closes it";
    TapClose();
    Step();
    EXPECT_EQ(Events(), (Lines{"closed"}));
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(ads().IsShowing());
}

TEST_F(AdServiceTest, ARewardedVideoClosedEarlyGivesOnlyClosed) {
    StartAds();
    ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    ads().ShowRewardedVideo("VIDEO_REWARD");
    Wait(2.0f);
    TapClose();
    // Far longer than was left of the advert, so a late "ended" or "rewarded" would show up in the
    // list.
    Wait(10.0f);
    EXPECT_EQ(Events(), (Lines{"opened", "started", "closed"}));
    // The positive answer was used by that show: another show needs another query.
    ads().ShowRewardedVideo("VIDEO_REWARD");
    Step();
    EXPECT_EQ(Events(), (Lines{"show failed 4"}));
}

TEST_F(AdServiceTest, AShowWithNothingReadyFails) {
    StartAds("never");
    ads().ShowInterstitial();
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    ads().ShowRewardedVideo("VIDEO_REWARD");
    Step();
    // The failures arrive in the order of the calls. The refused availability query between them
    // adds no event of its own.
    EXPECT_EQ(Events(), (Lines{"inter show failed 4", "show failed 4"}));
    EXPECT_FALSE(Panel());
}

TEST_F(AdServiceTest, AnInterstitialLoadsAfterItsDelayAndClosesOnlyAfterItsCountdown) {
    AdServiceOptions options;
    options.advertSeconds = 2;
    StartAds(options);
    ads().LoadInterstitial();
    ads().LoadInterstitial();  // already loading: no second request
    // The two waits stop at 0.9 s and 1.1 s, on either side of the one-second load. A second
    // request would have added another "ready".
    Wait(0.9f);
    EXPECT_FALSE(ads().IsInterstitialReady());
    EXPECT_EQ(Events(), Lines{});
    Wait(0.2f);
    EXPECT_TRUE(ads().IsInterstitialReady());
    EXPECT_EQ(Events(), (Lines{"ready"}));

    ads().ShowInterstitial();
    EXPECT_FALSE(ads().IsInterstitialReady()) << "showing uses it up";
    Step();
    EXPECT_EQ(Events(), (Lines{"inter opened", "inter shown"}));
    EXPECT_EQ(PanelText("Card/Kind"), "Interstitial");
    // The button belongs to the panel, so this pointer may be used only until the advert is
    // closed.
    Button* close = Panel()->Find("Close")->GetComponent<Button>();
    EXPECT_FALSE(close->interactable);
    TapClose();
    Step();
    EXPECT_EQ(Events(), Lines{}) << "the close button waits for the countdown";
    EXPECT_TRUE(Panel());
    // The countdown began before the early tap, so a further 2 s is sure to finish an advert of 2
    // s.
    Wait(2.0f);
    EXPECT_TRUE(close->interactable);
    TapClose();
    Step();
    EXPECT_EQ(Events(), (Lines{"inter closed"}));
    EXPECT_FALSE(Panel());
}

TEST_F(AdServiceTest, TheShownAdvertTakesAllInputFromTheGameBelow) {
    // A game button under the advert, and a component that reads the game's touches each frame.
    GameObject* canvas = test::MakeCanvas(engine().scene(), "Game");
    // The button fills the whole 1080 by 1920 canvas, so without the advert both the middle and
    // the corner would hit it.
    GameObject* under = test::MakeWidget(canvas, "Under", {0, 0}, {1080, 1920});
    int clicks = 0, touchesSeen = 0;
    auto* button = under->AddComponent<Button>();
    button->onClick.Add(Action<>::Bind(nullptr, [&] { ++clicks; }));
    under->AddComponent<TouchReader>()->seen = &touchesSeen;
    StartAds();
    const Vec2 middle{540, 960}, corner{60, 60};
    // Shows first that the button and the reader do respond; without that, the zeros expected
    // later would prove nothing.
    Tap(middle);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(touchesSeen, 0);

    ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    ads().ShowRewardedVideo("VIDEO_REWARD");
    Step();
    // Reset after the frame that opened the advert, so that just the taps made under it are
    // counted.
    clicks = touchesSeen = 0;
    Tap(middle);
    Tap(corner);
    EXPECT_EQ(clicks, 0) << "the backdrop takes the pointer";
    EXPECT_EQ(touchesSeen, 0) << "the game's Input sees no touches";
    EXPECT_TRUE(engine().ui().IsPointerOverGameObject());

    // The finger that closes the advert is still the advert's when it lifts.
    TapClose();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(touchesSeen, 0);
    // The close is delivered in the frame after the click; the tap that follows reaches the game
    // again.
    Step();
    Tap(middle);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(touchesSeen, 0);
}

TEST_F(AdServiceTest, PauseStopsTheCountdown) {
    AdServiceOptions options;
    options.advertSeconds = 2;
    StartAds(options);
    ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    ads().ShowRewardedVideo("VIDEO_REWARD");
    Wait(1.0f);
    // Half of the 2 s has been played. The 10 s that follow would finish the advert many times
    // over if paused frames counted.
    ads().OnApplicationPause(true);
    const float left = ads().countdown();
    Wait(10.0f);
    EXPECT_FLOAT_EQ(ads().countdown(), left);
    EXPECT_EQ(PanelText("Card/Hint"), "Paused");
    EXPECT_EQ(Events(), (Lines{"opened", "started"}));
    ads().OnApplicationPause(false);
    // About 1 s was left at the pause, so 0.9 s must not end the advert and another 0.2 s must.
    Wait(0.9f);
    EXPECT_EQ(Events(), Lines{});
    Wait(0.2f);
    EXPECT_EQ(Events(), (Lines{"ended", "rewarded VIDEO_REWARD"}));
}

TEST_F(AdServiceTest, OfflineFillsNothingAndOfflineRequestsDoNotCount) {
    StartAds("every:2");
    engine().network().SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    ads().LoadInterstitial();
    ads().LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom, "BANNER_KEY");
    Wait(1.1f);
    // Code 2 stands for the missing network, where a refusal by the fill rule gives code 1. The
    // failures still arrive after the usual load time.
    EXPECT_EQ(Events(), (Lines{"load failed 2", "banner failed 2"}));
    EXPECT_FALSE(engine().scene().Find(AdService::kBannerName));

    engine().network().SetReachability(NetworkReachability::CarrierData);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable()) << "the first request that reached the rule";
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
}

TEST_F(AdServiceTest, ALoadedBannerShowsAtTheBottomUntilHiddenAndReportsClicks) {
    StartAds();
    ads().LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom, "BANNER_KEY");
    Wait(0.5f);
    EXPECT_FALSE(ads().IsBannerShown());
    Wait(0.6f);
    EXPECT_EQ(Events(), (Lines{"banner loaded"}));
    EXPECT_TRUE(ads().IsBannerShown()) << "loading shows it";
    const Vec2 at = PixelOf("AdvertBanner/Banner");
    EXPECT_NEAR(at.x, 540, 1);
    // Pixels count down from the top, so a centre below 1720 lies within 200 pixels of the bottom
    // edge.
    EXPECT_GT(at.y, 1920 - 200) << "a strip along the bottom edge";
    Tap(at);
    Step();
    EXPECT_EQ(Events(), (Lines{"banner clicked"}));

    ads().HideBanner();
    Step();
    EXPECT_FALSE(ads().IsBannerShown());
    // Taps the pixel found while the banner was up: a hidden banner must not report a click there.
    Tap(at);
    Step();
    EXPECT_EQ(Events(), Lines{});
    // A loaded banner comes back at once, with no new load and no event.
    ads().DisplayBanner();
    EXPECT_TRUE(ads().IsBannerShown());

    ads().LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom, "BANNER_KEY");  // already loaded
    Wait(1.1f);
    EXPECT_EQ(Events(), Lines{});
}

TEST_F(AdServiceTest, AKeyOfTheWrongFormIsAnErrorAndLeavesAdvertsOff) {
    // In turn: empty, upper case, one digit short, one too many, a letter beyond f, and a space
    // inside.
    for (std::string bad : {"", "3F9A1C7E", "3f9a1c7", "3f9a1c7e0", "3f9a1c7g", "3f9a 1c7"}) {
        // Emptied for each key, so that exactly one error can be expected from the call below.
        log_.Clear();
        ads().Init(bad, kUnits);
        EXPECT_FALSE(ads().IsInitialised()) << bad;
        ASSERT_EQ(log_.Errors().size(), 1u) << bad;
        EXPECT_NE(log_.Errors()[0].find("must be 8 lower-case hexadecimal digits"), std::string::npos);
        // An empty text is found at position 0 of every string, so this check would fail for the
        // empty key.
        if (!bad.empty()) {
            EXPECT_EQ(log_.Errors()[0].find(bad), std::string::npos) << "the key is not logged";
        }
    }
    // After the refused keys the service stays off: queries answer no and a load makes nothing
    // ready.
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    ads().LoadInterstitial();
    Wait(1.1f);
    EXPECT_FALSE(ads().IsInterstitialReady());

    log_.Clear();
    // An unknown unit is reported and left out, and does not stop the known ones from being
    // initialised.
    ads().Init(kKey, {"rewardedvideo", "video"});
    EXPECT_TRUE(ads().IsInitialised());
    EXPECT_EQ(log_.Errors(),
              (std::vector<std::string>{"Ad service (stand-in): unknown advert unit \"video\" skipped"}));
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
    ads().LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom, "BANNER_KEY");
    Wait(1.1f);
    EXPECT_FALSE(ads().IsBannerLoaded()) << "no banner unit was initialised";
}

TEST_F(AdServiceTest, ValidationLogsWhatItCheckedAndTrackingLogsNetworkChanges) {
    StartAds("interstitial=every:2");
    ads().ValidateIntegration();
    EXPECT_TRUE(log_.Has("fill rules rewarded=always,interstitial=every:2,banner=always", LogLevel::Info));
    EXPECT_TRUE(log_.Has("network local network, tracking off", LogLevel::Info));
    EXPECT_TRUE(log_.Has("initialised for banner, interstitial, offerwall, rewardedvideo", LogLevel::Info));
    // The number is the count of handlers on each event: one, from the single recorder that
    // StartAds attached.
    EXPECT_TRUE(log_.Has("rewarded video listeners: opened (1), started (1)", LogLevel::Info));
    EXPECT_TRUE(log_.Errors().empty());

    engine().network().SetReachability(NetworkReachability::CarrierData);
    // Has to be checked before tracking is turned on, because the log keeps its lines and a later
    // change would match.
    EXPECT_FALSE(log_.Has("network now", LogLevel::Info));
    ads().ShouldTrackNetworkState(true);
    engine().network().SetReachability(NetworkReachability::NotReachable);
    EXPECT_TRUE(log_.Has("network now not reachable", LogLevel::Info));
}

TEST_F(AdServiceTest, EveryRequestIsCountedFilledOrNotAndTheTrackingSwitchStartsOff) {
    // Refused before initialisation and without a network: still asked for.
    ads().LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom, "BANNER_KEY");
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    Wait(1.1f);
    StartAds("never");
    engine().network().SetReachability(NetworkReachability::NotReachable);
    // Refused for want of a network, yet counted as asked; the call after it is not, since this
    // load is still pending.
    ads().LoadInterstitial();
    ads().LoadInterstitial();  // one is loading: not a request
    engine().network().SetReachability(NetworkReachability::LocalNetwork);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    // Two rewarded queries, one before initialisation and one refused by the rule, with one banner
    // and one interstitial make 4. Initialising did not reset the counts made before it.
    const AdService::RequestCounts& asked = ads().requestsAsked();
    EXPECT_EQ(asked.banner, 1);
    EXPECT_EQ(asked.interstitial, 1);
    EXPECT_EQ(asked.rewarded, 2);
    EXPECT_EQ(asked.total(), 4);

    EXPECT_FALSE(ads().IsAdTrackingAllowed());
    ads().SetAdTracking(true);
    EXPECT_TRUE(ads().IsAdTrackingAllowed());
    EXPECT_TRUE(log_.Has("personalised adverts now allowed", LogLevel::Info));
    ads().ValidateIntegration();
    EXPECT_TRUE(log_.Has("  personalised adverts allowed", LogLevel::Info));
}

/// The panel on a real headless frame.
class AdServicePixelsTest : public AdServiceTest {
protected:
    using Rgb = std::array<int, 3>;
    // The base comes first because the scene belongs to its engine, and the display before the
    // render system that is built on it.
    void SetUp() override {
        AdServiceTest::SetUp();
        DisplayOptions o;
        o.headless = true;
        o.width = 270;
        o.height = 480;
        display_ = std::make_unique<Display>(o);
        ASSERT_TRUE(display_->ok());
        render_ = std::make_unique<RenderSystem>(*display_);
        auto cam = std::make_unique<GameObject>("Main Camera");
        cam->SetTag("MainCamera");
        // Plain blue stands for the world, so a blue pixel means that no advert covers it.
        cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
        engine().scene().AddRoot(std::move(cam));
    }
    // Takes things down in reverse: the scene's objects while the renderer still exists, then the
    // renderer before its display, and the engine last, since clearing the scene needs it.
    void TearDown() override {
        engine().scene().Clear();
        render_.reset();
        display_.reset();
        AdServiceTest::TearDown();
    }
    // Draws a new frame and reads one pixel of it, given from the top left like a finger position.
    // The surface is ours to free, so the colour is copied out first.
    Rgb At(Vec2 pixel) {
        render_->DrawFrame();
        SDL_Surface* f = display_->ReadFrame();
        // Rows are pitch bytes apart and a pixel takes 4 bytes, so (5, 5) starts at 5 * pitch +
        // 20. The first three bytes are red, green and blue.
        const auto* p = static_cast<const Uint8*>(f->pixels) + int(pixel.y) * f->pitch + int(pixel.x) * 4;
        Rgb rgb{p[0], p[1], p[2]};
        SDL_FreeSurface(f);
        return rgb;
    }
    std::unique_ptr<Display> display_;
    std::unique_ptr<RenderSystem> render_;
};

TEST_F(AdServicePixelsTest, TheAdvertCoversTheScreenWithItsBackdropAndGreenCloseButton) {
    StartAds();
    const Vec2 corner{5, 5};
    EXPECT_EQ(At(corner), (Rgb{0, 0, 255})) << "the world before the advert";
    ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    ads().ShowRewardedVideo("VIDEO_REWARD");
    Step();
    EXPECT_EQ(At(corner), (Rgb{0x12, 0x15, 0x1C})) << "the opaque backdrop";
    const Vec2 button = PixelOf("AdvertPanel/Close");
    EXPECT_EQ(At({button.x - 60, button.y}), (Rgb{0x2E, 0xCC, 0x71}))
        << "the close button, left of its label";
    TapClose();
    // The click falls in the tap's second frame and the panel goes in the one after, which
    // uncovers the blue world again.
    Step();
    EXPECT_EQ(At(corner), (Rgb{0, 0, 255}));
}

}  // namespace
}  // namespace lb
