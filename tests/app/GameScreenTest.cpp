// The game screen's brain buttons, the shop, the in-level popups and the home screen's vibration switch
// through the real start-up scene.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/StartupSceneFixture.h"
#include "foundation/LocalisationKeys.h"
#include "foundation/LocalisationSystem.h"
#include "foundation/TextFormat.h"
#include "foundation/Vibration.h"
#include "platform/render/Sprite.h"
#include "platform/store/PrefStore.h"
#include "platform/text/TextServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "ui/PopupNotification.h"
#include "ui/PopupResult.h"
#include "ui/PopupTips.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenLoad.h"
#include "ui/ScreenShop.h"

namespace lb::test {
namespace {

using GameScreenTest = StartupSceneTest;

TEST_F(GameScreenTest, TheFreeBrainsButtonIsHiddenOutsideADesignerRun) {
    Boot();
    Play(GameMode::main, 1);
    Run(1.1f);
    EXPECT_FALSE(Screen().btnAddBrain->gameObject()->activeInHierarchy());
    // Click reports whether the press was possible, so false is the expected answer for a hidden
    // button, and the count must stay at 0.
    EXPECT_FALSE(Click(Screen().btnAddBrain));
    EXPECT_EQ(Progress().brain, 0);
}

TEST_F(GameScreenTest, BrainButtonsAndTheShopGiveBrainsAndRefreshTheCounter) {
    // Set before Boot. The test above leaves this flag alone and finds the same button hidden.
    cheats_ = true;
    Boot();
    Play(GameMode::main, 1);
    Run(1.1f);
    ASSERT_TRUE(Click(Screen().btnAddBrain));
    Run(0.05f);
    EXPECT_EQ(Progress().brain, 1000);
    EXPECT_EQ(Screen().tmpBrain->text, "1000");
    EXPECT_TRUE(Screen().skipBrainGO->activeSelf()) << "the faces follow the count";

    ASSERT_TRUE(Click(Screen().btnBrain));
    WatchAdvert();
    // Each advert adds 50: the 1000 from the free button becomes 1050 here and 1100 after the
    // shop's free item. The count is read after WatchAdvert, since the click alone only starts the
    // advert.
    EXPECT_EQ(Progress().brain, 1050);

    ASSERT_TRUE(Click(Screen().btnShop));
    Run(0.1f);
    ScreenShop* shop = ScreenManager::Instance()->GetScreen<ScreenShop>();
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(Screen().gameObject()->activeSelf()) << "the shop opens over the game screen";
    ASSERT_TRUE(Click(shop->btnFreeItem));
    WatchAdvert();
    EXPECT_EQ(Progress().brain, 1100);
    EXPECT_TRUE(shop->gameObject()->activeSelf()) << "the shop stays open";
    ASSERT_TRUE(Click(shop->btnClose));
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

/// The rectangle of a widget in canvas units.
Rect CanvasRect(const GameObject* g) {
    // Corners 0 and 2 are taken as the lower left and upper right ones, so their difference is the
    // size. This holds for widgets that are not rotated.
    Vec3 w[4];
    // The static_cast makes no check at run time: g must not be null and must be a UI object whose
    // transform is a RectTransform.
    static_cast<const RectTransform*>(g->transform())->GetWorldCorners(w);
    return {w[0].x, w[0].y, w[2].x - w[0].x, w[2].y - w[0].y};
}

TEST_F(GameScreenTest, TheBrainCounterFitsAnyCountBesideItsIcon) {
    Boot();
    Play(GameMode::main, 1);
    Run(1.1f);
    Label& counter = *Screen().tmpBrain;
    const Rect icon = CanvasRect(engine().scene().Find("Canvas/ScreenGame/BrainBar/Counter/BrainIcon"));
    const Rect pill = CanvasRect(engine().scene().Find("Canvas/ScreenGame/BrainBar/Counter"));
    const Rect label = CanvasRect(counter.gameObject());
    EXPECT_GE(label.x, icon.x + icon.width) << "the figure never runs into the icon";
    EXPECT_LE(label.x + label.width, pill.x + pill.width);
    // Canvas units times this factor give pixels. The label's style and its box are scaled alike
    // below, so the text is measured at the size it has on the screen.
    const float scale = Flow().canvas->scaleFactor();
    // An edited save may hold any count, negative ones too.
    for (const int count : {0, 9999, 11000, -12345, 999999, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(count);
        // Taking away the current count first brings it to 0, so the next call sets exactly the
        // value under test rather than adding to the one before.
        Progress().AddBrain(-Progress().brain);
        Progress().AddBrain(count);
        Run(0.05f);
        EXPECT_EQ(counter.text, ShortCount(count));
        TextRenderInfo info;
        // The caller owns the returned surface and frees it below. The verdict on the fit is in
        // info, so it can still be read after that.
        SDL_Surface* drawn = engine().text().renderer.Render(
            counter.text, counter.StyleAt(scale), int(label.width * scale), int(label.height * scale), &info);
        ASSERT_TRUE(drawn);
        SDL_FreeSurface(drawn);
        EXPECT_TRUE(info.fits) << "\"" << counter.text << "\" is cut off";
    }
}

TEST_F(GameScreenTest, WithNoAdvertReadyTheNoticeSlidesInAndClosesItselfAfterASecond) {
    AdServiceOptions ads = ShortAdverts();
    std::string error;
    // The rule "never" leaves every advert kind without a fill, so the click below has to end in
    // the notice and not in an advert.
    ASSERT_TRUE(AdFillRules::Parse("never", ads.fill, error)) << error;
    Boot(ads);
    Play(GameMode::main, 1);
    Run(1.1f);
    ASSERT_TRUE(Click(Screen().btnBrain));
    Run(0.1f);
    ASSERT_TRUE(IsOpen<PopupNotification>());
    EXPECT_FALSE(Popup<PopupNotification>()->tmpNotiContent->text.empty());
    EXPECT_EQ(Flow().currentAdsKey, AdType::BRAINS_INGAME);
    // With the 0.1 s above this makes 1.1 s since the click, just past the second that the notice
    // stays open.
    Run(1.0f);
    EXPECT_FALSE(IsOpen<PopupNotification>());
    EXPECT_EQ(Progress().brain, 0);
}

TEST_F(GameScreenTest, ProgressThatCannotBeSavedIsToldOncePerRunInThePlayersLanguage) {
    const std::pair<CountryCode, std::string> languages[] = {
        {CountryCode::EN, "Your progress can't be saved on this device"},
        {CountryCode::INDIA, "आपकी प्रगति इस डिवाइस पर सेव नहीं हो सकती"}};
    for (const auto& [language, text] : languages) {
        SCOPED_TRACE(EnumName(language));
        TempDir dir;
        // A plain file in place of the folder makes saving fail whatever rights the user running
        // the tests has, which a read-only folder would not do for root.
        WriteFile(dir.path() / "not-a-folder", "x");  // a data folder that cannot be written
        GameOptions options;
        options.dataDir = (dir.path() / "not-a-folder").string();
        options.contentDir = ContentDir();
        LogCapture log;
        // The game is built by hand and not through the fixture's Boot, so that its options can
        // name the folder that fails. It still goes into game_, which the fixture's helpers work
        // on.
        game_ = std::make_unique<Game>(options);
        ASSERT_TRUE(game_->Boot());
        // This comes after Boot and before the first Run, so the language is already chosen when
        // the notice opens.
        engine().prefs().SetInt(LanguagePrefKey::CurrentLanguage, int(language));  // kept in memory
        Run(0.2f);
        ASSERT_TRUE(IsOpen<PopupNotification>());
        EXPECT_EQ(Popup<PopupNotification>()->tmpNotiContent->text, text);
        Run(1.2f);
        EXPECT_FALSE(IsOpen<PopupNotification>());
        Progress().AddBrain(5);  // another write that fails
        Run(0.2f);
        EXPECT_FALSE(IsOpen<PopupNotification>()) << "once per run";
        EXPECT_EQ(Progress().brain, 5) << "the game plays on";
        // The log belongs to this pass and was opened before the game, so the one line covers the
        // whole run, the second failed write included.
        EXPECT_EQ(log.Count("Preferences could not be saved"), 1) << "and the log says so";
        // The game has to go before log and dir do, as game_ belongs to the fixture and would
        // outlive them. Without this, the next pass would also build its game while the old one
        // still exists, because the assignment destroys the old one last.
        game_.reset();
    }
}

TEST_F(GameScreenTest, TheTipPopupsAdvertButtonGoesAfterOnePressAndIsBackAtTheNextOpening) {
    Boot();
    Progress().AddBrain(100);
    Play(GameMode::main, 1);
    Run(1.1f);
    ASSERT_TRUE(Click(Screen().btnTip));
    Run(0.6f);
    PopupTips* tips = Popup<PopupTips>();
    ASSERT_TRUE(IsOpen<PopupTips>());
    ASSERT_TRUE(Click(tips->btnShowAds));
    EXPECT_FALSE(tips->btnShowAds->gameObject()->activeSelf());
    WatchAdvert();
    EXPECT_EQ(Progress().brain, 100);  // 100 - 50 for the tip + 50 for the advert
    EXPECT_TRUE(IsOpen<PopupTips>()) << "the popup stays open";
    ASSERT_TRUE(Click(tips->btnClose));
    ASSERT_TRUE(Click(Screen().btnTip));
    EXPECT_TRUE(tips->btnShowAds->gameObject()->activeSelf());
    // A second charge of 50 would leave 50 here.
    EXPECT_EQ(Progress().brain, 100) << "the tip of this level is paid for";
}

TEST_F(GameScreenTest, TheTipPopupShowsTheLevelsTipAsTextOrAsAPicture) {
    Boot();
    // Enough for both levels' tips at 50 each, so neither opening can fail for want of brains.
    Progress().AddBrain(200);
    PopupTips* tips = Popup<PopupTips>();
    Play(GameMode::main, 1);  // the test catalogue gives level 1 a text tip and level 2 a picture
    Run(1.1f);
    ASSERT_TRUE(Click(Screen().btnTip));
    Run(0.6f);
    EXPECT_EQ(tips->tmpTips->text, LocalisationSystem::Instance()->GetLocalisedValue("tip_default"));
    EXPECT_TRUE(tips->tmpTips->gameObject()->activeSelf());
    EXPECT_FALSE(tips->imgTips->gameObject()->activeSelf());
    ASSERT_TRUE(Click(tips->btnClose));

    Play(GameMode::main, 2);
    Run(1.1f);
    ASSERT_TRUE(Click(Screen().btnTip));
    Run(0.6f);
    // The same popup object served level 1, so its text must be switched off again as well as the
    // picture switched on.
    EXPECT_TRUE(tips->imgTips->gameObject()->activeSelf());
    EXPECT_TRUE(tips->imgTips->sprite);
    EXPECT_FALSE(tips->tmpTips->gameObject()->activeSelf());
}

TEST_F(GameScreenTest, TheResultPopupRatesTheLevelAndItsAdvertButtonGoesOnAtOnce) {
    Boot();
    Play(GameMode::main, 3);
    Run(1.1f);
    WinByButton();
    Run(1.5f);
    PopupResult* result = Popup<PopupResult>();
    ASSERT_TRUE(IsOpen<PopupResult>());
    ASSERT_TRUE(Click(result->btnLike));
    // The later press replaces the earlier one: the pressed button is locked and the other is free
    // again, and only the dislike is reported below.
    ASSERT_TRUE(Click(result->btnDislike));
    EXPECT_FALSE(result->btnDislike->interactable);
    EXPECT_TRUE(result->btnLike->interactable);
    // Opened only now, so that advert lines from the win itself cannot count against the button.
    test::LogCapture log;
    ASSERT_TRUE(Click(result->btnAds75Brains));
    EXPECT_EQ(Flow().currentLevel, 4) << "the next level starts at once";
    EXPECT_FALSE(log.Has("Ad not ready")) << "no interstitial after the advert button";
    EXPECT_EQ(Events("main_DISLIKES"), 1);
    EXPECT_EQ(Events("main_LIKES"), 0);
    // Read after the next level has started and before the advert ends, so the difference of 75
    // comes from the advert alone.
    const int brains = Progress().brain;
    WatchAdvert();
    EXPECT_EQ(Progress().brain, brains + 75);

    // No rating, no event.
    Run(1.1f);
    WinByButton();
    Run(1.5f);
    ASSERT_TRUE(Click(result->btnNext));
    // The sum is still the single dislike of level 3, so the unrated win of level 4 added nothing.
    EXPECT_EQ(Events("main_DISLIKES") + Events("main_LIKES"), 1);
}

TEST_F(GameScreenTest, ALaterWinOfAPassedLevelShowsNoRewardPanel) {
    Boot();
    Play(GameMode::main, 1);
    Run(1.1f);
    WinByButton();
    Play(GameMode::main, 1);
    Run(1.1f);
    // Read after the first win, so whatever that win paid is already in the figure and only the
    // second win could change it.
    const int brains = Progress().brain;
    WinByButton();
    Run(1.5f);
    EXPECT_EQ(Progress().brain, brains);
    EXPECT_FALSE(Popup<PopupResult>()->objReward->activeSelf());
}

TEST_F(GameScreenTest, TheVibrationSwitchIsKeptForTheNextRun) {
    Boot();
    ASSERT_TRUE(Click(ScreenManager::Instance()->GetScreen<ScreenLoad>()->btnTapToPlay));
    ScreenHome& home = *ScreenManager::Instance()->GetScreen<ScreenHome>();
    EXPECT_FALSE(home.vibrateSettingOff->activeSelf());
    ASSERT_TRUE(Click(home.btnVibrate));
    EXPECT_TRUE(home.vibrateSettingOff->activeSelf());
    // The screen is looked up again after the restart, as home refers to an object of the earlier
    // run.
    Restart();
    ScreenHome& again = *ScreenManager::Instance()->GetScreen<ScreenHome>();
    EXPECT_TRUE(again.vibrateSettingOff->activeSelf()) << "the button shows the stored state";
    EXPECT_FALSE(Vibration::IsOn());
}

}  // namespace
}  // namespace lb::test
