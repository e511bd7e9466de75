// The advert question in the real start-up scene: asked once at the first start, before any advert is asked
// for, over whatever screen shows; its answer reaches the advert service and the analytics, and the home
// screen's advert button asks it again.
#include <gtest/gtest.h>

#include "StartupSceneFixture.h"
#include "platform/scene/GameObject.h"
#include "ui/PopupConsent.h"
#include "ui/PopupNotification.h"
#include "ui/PopupResult.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenLoad.h"

namespace lb {
namespace {

class ConsentTest : public test::StartupSceneTest {
protected:
    ConsentTest() { answeredAdsQuestion_ = false; }

    static PopupConsent& Question() { return *Popup<PopupConsent>(); }
    const AdService::RequestCounts& Asked() { return engine().ads().requestsAsked(); }
    int StoredAnswer() { return engine().prefs().GetInt(AdsConsent::PREF_ADS_PERSONALISED, -1); }
    /// The "Personalised" values of this run's "ADS_CONSENT" events.
    std::vector<std::string> Answers() {
        std::vector<std::string> out;
        for (const AnalyticsRecord& r : engine().analytics().Recorded())
            if (r.name == "ADS_CONSENT") out.push_back(r.parameter + "=" + r.value);
        return out;
    }
    /// The back key as the screen manager hands it on: to the topmost open popup.
    static void Back() { PopupManager::Instance()->TopOpenPopup()->OnBack(); }
    static ScreenHome& Home() {
        ScreenManager& screens = *ScreenManager::Instance();
        if (!screens.GetScreen<ScreenHome>()->gameObject()->activeSelf())
            Click(screens.GetScreen<ScreenLoad>()->btnTapToPlay);
        return *screens.GetScreen<ScreenHome>();
    }
};

TEST_F(ConsentTest, TheFirstStartAsksOnceBeforeAnyAdvertAndALaterStartDoesNot) {
    Boot();
    Run(1);
    ASSERT_TRUE(IsOpen<PopupConsent>());
    EXPECT_FALSE(Question().btnClose->gameObject()->activeSelf())
        << "the first time, only an answer closes it";
    Back();
    Run(5);
    EXPECT_TRUE(IsOpen<PopupConsent>());
    EXPECT_EQ(Asked().total(), 0);
    EXPECT_FALSE(engine().ads().IsBannerShown());

    ASSERT_TRUE(Click(Question().btnNo));
    EXPECT_FALSE(IsOpen<PopupConsent>());
    EXPECT_EQ(StoredAnswer(), 0);
    EXPECT_FALSE(engine().ads().IsAdTrackingAllowed());
    EXPECT_EQ(Answers(), std::vector<std::string>{"Personalised=no"});
    Run(1.2f);
    EXPECT_EQ(Asked().banner, 1);
    EXPECT_TRUE(engine().ads().IsBannerShown());

    Restart();
    Run(1);
    EXPECT_FALSE(IsOpen<PopupConsent>());
    EXPECT_EQ(State()["popups"], nlohmann::json::array());
    EXPECT_EQ(Asked().banner, 1) << "the banner is asked for at once";
    EXPECT_TRUE(Answers().empty());
}

TEST_F(ConsentTest, ADirectStartAsksOverTheLevelAndNoAdvertPathAsksForOneBeforeTheAnswer) {
    Boot(test::ShortAdverts());
    Play(GameMode::main, 3);
    Run(1.2f);
    ASSERT_TRUE(IsOpen<PopupConsent>());
    EXPECT_TRUE(LiveShown()) << "the level waits under the question";

    // The buttons under the question (pressed here as if it were not there) ask for no advert.
    ASSERT_TRUE(Click(Screen().btnBrain));
    Run(0.2f);
    EXPECT_FALSE(engine().ads().IsShowing());
    EXPECT_TRUE(IsOpen<PopupNotification>()) << "the not-ready notice";
    WinByButton();
    Run(1.6f);
    ASSERT_TRUE(IsOpen<PopupResult>());
    ASSERT_TRUE(Click(Popup<PopupResult>()->btnNext));  // asks for an interstitial after level 3
    Run(1.5f);
    EXPECT_EQ(Asked().total(), 0);
    EXPECT_TRUE(IsOpen<PopupConsent>());

    ASSERT_TRUE(Click(Question().btnYes));
    EXPECT_EQ(StoredAnswer(), 1);
    EXPECT_TRUE(engine().ads().IsAdTrackingAllowed());
    EXPECT_EQ(Asked().banner, 1);
}

TEST_F(ConsentTest, RewardedAdvertsPayWithEitherAnswer) {
    Boot();
    Play(GameMode::main, 1);
    Run(1.1f);
    int brains = 0;
    for (const bool personalised : {true, false}) {
        SCOPED_TRACE(personalised ? "yes" : "no");
        if (!IsOpen<PopupConsent>()) PopupManager::Instance()->ShowPopup<PopupConsent>();
        ASSERT_TRUE(Click(personalised ? Question().btnYes : Question().btnNo));
        EXPECT_EQ(engine().ads().IsAdTrackingAllowed(), personalised);
        ASSERT_TRUE(Click(Screen().btnBrain));
        WatchAdvert();
        EXPECT_EQ(Progress().brain, brains += 50);
    }
}

TEST_F(ConsentTest, TheHomeScreensAdsButtonAsksAgainWithTheStoredAnswerMarked) {
    answeredAdsQuestion_ = true;  // answered "no" in an earlier run
    Boot();
    Run(0.5f);
    ASSERT_FALSE(IsOpen<PopupConsent>());
    ScreenHome& home = Home();
    ASSERT_TRUE(Click(home.btnAds));
    Run(0.6f);
    ASSERT_TRUE(IsOpen<PopupConsent>());
    EXPECT_TRUE(Question().btnClose->gameObject()->activeSelf());
    EXPECT_TRUE(Question().objNoSelected->activeSelf());
    EXPECT_FALSE(Question().objYesSelected->activeSelf());

    ASSERT_TRUE(Click(Question().btnYes));
    EXPECT_FALSE(IsOpen<PopupConsent>());
    EXPECT_EQ(StoredAnswer(), 1);
    EXPECT_TRUE(engine().ads().IsAdTrackingAllowed());
    EXPECT_EQ(Answers(), std::vector<std::string>{"Personalised=yes"});

    // Closed, or left with back, it keeps the answer.
    ASSERT_TRUE(Click(home.btnAds));
    EXPECT_TRUE(Question().objYesSelected->activeSelf());
    EXPECT_FALSE(Question().objNoSelected->activeSelf());
    ASSERT_TRUE(Click(Question().btnClose));
    EXPECT_FALSE(IsOpen<PopupConsent>());
    ASSERT_TRUE(Click(home.btnAds));
    Back();
    EXPECT_FALSE(IsOpen<PopupConsent>());
    EXPECT_EQ(StoredAnswer(), 1);
    EXPECT_EQ(Answers().size(), 1u);

    Restart();
    Run(0.5f);
    EXPECT_FALSE(IsOpen<PopupConsent>());
    EXPECT_TRUE(engine().ads().IsAdTrackingAllowed()) << "the changed answer is the next run's";
}

}  // namespace
}  // namespace lb
