// The level flow through the real start-up scene: reveal, win, lose, restart, leave, skip and interstitials.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/StartupSceneFixture.h"
#include "core/BundledObjectLoader.h"
#include "core/DataKey.h"
#include "core/LevelConfig.h"
#include "levels/test/TestLevel.h"
#include "platform/content/ContentBundle.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/AdsManager.h"
#include "ui/PopupResult.h"
#include "ui/PopupTips.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenSelectLevel.h"

namespace lb::test {
namespace {

using LevelFlowTest = StartupSceneTest;

// Follows one copy of level 1 through the whole flow. It is created hidden, revealed once the
// cover has faded, and won. The reward is in hand when the win is declared, but the popup opens
// only after a further wait. The checks before and after each Run pin what belongs to which side
// of that wait.
TEST_F(LevelFlowTest, ALevelIsRevealedBehindTheCoverThenWonToTheResultPopup) {
    Boot();
    Play(GameMode::main, 1);
    auto state = State();
    EXPECT_EQ(state["screen"], "ScreenGame");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["levelLive"], true);
    EXPECT_FALSE(LiveShown()) << "the copy waits behind the cover";
    EXPECT_TRUE(Screen().imgCover->gameObject()->activeSelf());
    EXPECT_TRUE(Screen().imgBg->gameObject()->activeSelf());
    // Long enough for the cover's fade to end. The checks above ran before any of it, so the same
    // three objects must have swapped state by now.
    Run(1.1f);
    EXPECT_TRUE(LiveShown());
    EXPECT_FALSE(Screen().imgCover->gameObject()->activeSelf());
    EXPECT_FALSE(Screen().imgBg->gameObject()->activeSelf());
    EXPECT_EQ(Live()->initCount, 1);
    EXPECT_EQ(Screen().imgBg->color, Live()->imgBg->color) << "the plain background takes the level's colour";
    // A widget level sits under the main canvas's level node at scale 1.
    EXPECT_EQ(Live()->gameObject()->parent(), Flow().tfUiGame->gameObject());
    EXPECT_EQ(Live()->transform()->localScale(), Vec3::One());

    // A baseline, so that the checks below measure what the win adds and don't depend on the
    // balance the player started with.
    const int brains = Progress().brain;
    WinByButton();
    EXPECT_EQ(Progress().brain, brains + 10) << "the first pass pays at the win";
    EXPECT_EQ(Progress().GetHighestLevel(GameMode::main), 1);
    EXPECT_FALSE(IsOpen<PopupResult>());
    // The popup is already filled in while it is still closed. What it will show is settled with
    // the win, not when it opens.
    EXPECT_TRUE(Popup<PopupResult>()->objReward->activeSelf());
    Flow().OnWin();  // a second verdict on the same copy does nothing
    EXPECT_EQ(Progress().brain, brains + 10);
    EXPECT_EQ(Events("main_LEVEL_COMPLETED"), 1);
    Run(1.5f);
    EXPECT_TRUE(IsOpen<PopupResult>());
    EXPECT_FALSE(LiveShown());
    EXPECT_FALSE(Screen().tfDone->gameObject()->activeSelf());
    EXPECT_EQ(State()["levelWon"], true);
}

// A lose is handled by the state of the current copy: before a win it replaces the copy, after a
// win it leaves everything in place. The fail sound plays in both cases, so the log count tells
// that the second call was received and not just dropped.
TEST_F(LevelFlowTest, LosingRestartsAtOnceWithAFreshCopyAndAfterAWinOnlyPlaysTheSound) {
    Boot();
    test::LogCapture log;
    Play(GameMode::main, 1);
    Run(1.1f);
    // After the restart this pointer serves only as an address to compare with. Don't read through
    // it there, because its copy has been replaced.
    TestLevel* first = Live();
    ASSERT_TRUE(Click(first->btnLose));
    Run(0.05f);
    ASSERT_TRUE(Live());
    EXPECT_NE(Live(), first);
    EXPECT_TRUE(LiveShown()) << "a restart has no cover";
    EXPECT_FALSE(Flow().isShowResult);
    EXPECT_EQ(Live()->gameObject()->parent(), Flow().tfUiGame->gameObject());
    EXPECT_EQ(log.Count("Play sound fx:UI_FAIL", LogLevel::Info), 1);

    WinByButton();
    TestLevel* won = Live();
    Flow().OnLose();
    EXPECT_EQ(Live(), won) << "a lose after the win restarts nothing";
    EXPECT_TRUE(Flow().isWin);
    // The count covers the whole test: one sound from the lost copy and one from the lose after
    // the win.
    EXPECT_EQ(log.Count("Play sound fx:UI_FAIL", LogLevel::Info), 2);
}

// The restart comes 0.4 s into the fade. At 0.45 s the new copy must still be hidden, unlike after
// a restart with no cover up, and at 0.4 + 0.05 + 0.6 = 1.05 s it must be shown. The reveal
// therefore has to act on whichever copy is live when the fade ends, not on the one that was live
// when it began.
TEST_F(LevelFlowTest, RestartingWhileTheCoverFadesRevealsTheNewCopyAtTheEndOfTheFade) {
    Boot();
    Play(GameMode::main, 1);
    Run(0.4f);
    ASSERT_TRUE(Click(Screen().btnReset));
    Run(0.05f);
    EXPECT_FALSE(LiveShown());
    Run(0.6f);
    EXPECT_TRUE(LiveShown());
}

TEST_F(LevelFlowTest, ALevelWithoutATemplateIsNotOfferedAndNextGoesBackToTheGrid) {
    Boot();
    // Taken by reference, so that the erase below changes the list the flow itself reads. With a
    // plain copy, level 3 would still be on offer.
    auto& main = Flow().levelConfig->configList;
    std::erase_if(main, [](const LevelConfigData& r) { return r.level == 3; });
    EXPECT_TRUE(Flow().CanLoadLevel(GameMode::main, 2));
    EXPECT_FALSE(Flow().CanLoadLevel(GameMode::main, 3));
    Play(GameMode::main, 2);
    Run(1.1f);
    WinByButton();
    Run(1.5f);
    // Level 2 was won, so next aims at level 3, the row just removed.
    ASSERT_TRUE(Click(Popup<PopupResult>()->btnNext));
    Run(0.1f);
    EXPECT_EQ(State()["screen"], "ScreenSelectLevel") << "next into the gap goes back to the grid";
    EXPECT_EQ(State()["levelLive"], false);
    GameObject* three = engine().scene().Find("Canvas/ScreenSelectLevel/Scroll/Content/Level3");
    ASSERT_TRUE(three);
    EXPECT_FALSE(three->GetComponent<Button>()->IsInteractable()) << "the grid offers it as not available";
    EXPECT_EQ(three->GetComponentInChildren<Label>()->text, "Soon");
    // Hidden again so that the grid seen after the direct start below was brought up by that call
    // and not left over from here.
    ScreenManager::Instance()->HideScreen<ScreenSelectLevel>();

    // Reached anyway (a designer's --start, or content reloaded under the level): the screen stays usable
    // and neither tip nor skip charges for a level that is not there.
    EXPECT_FALSE(StartLevelDirectly({GameMode::main, 3}));
    EXPECT_EQ(State()["screen"], "ScreenSelectLevel") << "--start shows the grid instead";
    ScreenManager::Instance()->HideScreen<ScreenSelectLevel>();
    // Goes round the grid, which would refuse the level, to put the game screen in the state of
    // having a level number but no copy.
    ScreenManager::Instance()->ShowScreen<ScreenGame>();
    Screen().PlayLevel(3);
    Run(0.1f);
    ASSERT_FALSE(Live());
    // 150 brains would pay for both a tip (50) and a skip (100), while 0 would send both buttons
    // to an advert. Between them the two balances cover both ways of charging.
    for (const int brains : {150, 0}) {
        SCOPED_TRACE(brains);
        Progress().brain = brains;
        // The second round shows that the first left the buttons pressable.
        for (int press = 0; press < 2; ++press) {
            ASSERT_TRUE(Click(Screen().btnTip));
            ASSERT_TRUE(Click(Screen().btnSkip));
            Run(1.2f);
        }
        EXPECT_EQ(Progress().brain, brains);
        EXPECT_FALSE(engine().ads().IsShowing()) << "no advert is asked for";
        EXPECT_FALSE(IsOpen<PopupTips>());
        EXPECT_TRUE(Screen().btnHome->IsInteractable());
    }
    // A skip advert that ends after its level is gone counts nothing and blocks nothing.
    PlayerPrefs::SetInt(DataKey::AdAmountToSkip, 1);
    // One skip advert is already counted. If this completion were counted too, it would be the
    // second, which wins a level and sets the count back to 0, so a count that stays at 1 rules
    // out both. Calling the handler directly spares the test from running an advert.
    Flow().currentAdsKey = AdType::SKIP_INGAME;
    Flow().OnShowRewardedAdsComplete();
    EXPECT_EQ(PlayerPrefs::GetInt(DataKey::AdAmountToSkip, 0), 1);
    EXPECT_TRUE(Screen().btnReset->IsInteractable());
    ASSERT_TRUE(Click(Screen().btnReset));
    Run(0.1f);
    EXPECT_TRUE(Screen().btnHome->IsInteractable()) << "a restart of nothing does not block the buttons";
    ASSERT_TRUE(Click(Screen().btnHome));
    Run(0.6f);
    EXPECT_EQ(State()["screen"], "ScreenHome");
}

// The pass is saved when the level is won, while the popup waits for the sequence that leaving
// cuts short. That is why the pass must survive here and the popup must not.
TEST_F(LevelFlowTest, LeavingDuringTheResultWaitShowsNoPopupButKeepsThePass) {
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "back");
        Boot();
        Play(GameMode::main, 1);
        Run(1.1f);
        WinByButton();
        // The win sequence has blocked the buttons: this is the system back action, or a press that beat it.
        if (home)
            Screen().OnBtnHomeClick();
        else
            Screen().OnBtnBackClick();
        EXPECT_EQ(State()["screen"], home ? "ScreenHome" : "ScreenSelectLevel");
        // Longer than the 1.5 s after which the popup opens when the player stays, so a sequence
        // still running would show itself.
        Run(2.0f);
        EXPECT_FALSE(IsOpen<PopupResult>());
        EXPECT_EQ(State()["levelLive"], false);
        EXPECT_EQ(Progress().GetHighestLevel(GameMode::main), 1);
        // Ends this game before the next round boots its own.
        game_.reset();
    }
}

TEST_F(LevelFlowTest, BackDuringTheDonePulseThenTheSameLevelAgainWinsNothing) {
    // Win on the test level, the phone's back key during the done mark's 1 s pulse, the same level again
    // at once: the first copy's pulse must not win the fresh one.
    Boot();
    Play(GameMode::main, 1);
    Run(1.1f);
    // Must be read before the win button is pressed, as any reward paid by the old pulse would
    // otherwise slip into the baseline.
    const int brains = Progress().brain;
    TestLevel* first = Live();
    ASSERT_TRUE(Click(first->btnWin));
    Run(0.3f);
    engine().input().Push({InputEvent::Kind::Key, 0, {}, "Escape"});
    Run(0.05f);
    EXPECT_EQ(State()["screen"], "ScreenGame") << "the back button is blocked, and so is the back key";
    EXPECT_EQ(Live(), first);
    Play(GameMode::main, 1);
    Run(0.05f);
    ASSERT_TRUE(Live());
    EXPECT_NE(Live(), first);
    EXPECT_FALSE(Screen().tfDone->gameObject()->activeSelf()) << "the old pulse went with its copy";
    // About 0.4 s of the old copy's 1 s pulse had passed by now. This wait outlasts the rest of it
    // and the result wait that would follow, so a late win would have reached the checks below.
    Run(2.5f);
    EXPECT_FALSE(Flow().isWin);
    EXPECT_EQ(Progress().brain, brains);
    EXPECT_EQ(Progress().GetHighestLevel(GameMode::main), 0);
    EXPECT_EQ(Events("main_LEVEL_COMPLETED"), 0);
    for (const auto& e : engine().analytics().Recorded())
        EXPECT_EQ(e.name, "main_LEVEL_PLAY") << "only the two starts are logged";
    EXPECT_FALSE(IsOpen<PopupResult>());
    EXPECT_TRUE(Screen().btnBack->IsInteractable()) << "the fresh copy is playable";
}

// Win and Lose are called straight on a replaced copy, as a late callback might do. Both must be
// ignored because of which copy they come from, not because of the state of the flow. The fresh
// copy's win at the end proves that the flow was still open to a verdict.
TEST_F(LevelFlowTest, AVerdictFromACopyThatWasClearedDoesNothing) {
    Boot();
    test::LogCapture log;
    Play(GameMode::main, 1);
    Run(1.1f);
    TestLevel* old = Live();
    Flow().ReloadLevel();  // a restart: the old copy is cleared in this frame, a fresh one plays
    TestLevel* fresh = Live();
    ASSERT_NE(fresh, old);
    // No Run stands between the reload and these calls. The old copy is held by a raw pointer, and
    // nothing in this test keeps the object alive over later frames.
    old->Win();
    old->Lose();
    EXPECT_FALSE(Flow().isShowResult);
    EXPECT_EQ(Live(), fresh) << "the old copy's lose restarted nothing";
    EXPECT_EQ(log.Count("Play sound fx:UI_FAIL", LogLevel::Info), 0);
    fresh->Win();
    EXPECT_TRUE(Flow().isWin) << "the copy being played still wins";
}

// Events are counted over the whole test, so the second play must leave both counts at 1. The
// first win saves the pass, and that pass is what stops the logging the second time.
TEST_F(LevelFlowTest, PlaySecondsAreCountedOnlyForALevelNotYetPassed) {
    Boot();
    Play(GameMode::main, 1);
    Run(3.2f);
    WinByButton();
    // An ASSERT, since the same number after the second win means "nothing added" only if the
    // first win did log its event.
    ASSERT_EQ(Events("main_TIME_PLAY_PER_LEVEL"), 1);
    EXPECT_EQ(Events("main_LEVEL_PLAY"), 1);
    Play(GameMode::main, 1);  // passed now: no level-play event and no count
    Run(3.2f);
    WinByButton();
    EXPECT_EQ(Events("main_LEVEL_PLAY"), 1);
    EXPECT_EQ(Events("main_TIME_PLAY_PER_LEVEL"), 1);
}

// Each price is tried one brain short and exact: 49 and 50 for a tip, 99 and 100 for a skip. A
// balance equal to the price is enough, and one brain less leads to an advert with the balance
// untouched.
TEST_F(LevelFlowTest, TipAndSkipButtonsChargeBrainsOrAskForAnAdvert) {
    struct Case {
        int brains;
        bool tip;  // else skip
        bool charged;
    };
    for (const Case c :
         {Case{49, true, false}, Case{50, true, true}, Case{99, false, false}, Case{100, false, true}}) {
        SCOPED_TRACE(std::to_string(c.brains) + (c.tip ? " tip" : " skip"));
        Boot();
        // Adds the difference, which sets the balance exactly whatever the save held: from 10
        // brains, the 49 case adds 39. It comes before Play so that the level starts with the
        // balance under test.
        Progress().AddBrain(c.brains - Progress().brain);
        Play(GameMode::main, 1);
        Run(1.1f);
        EXPECT_EQ(Screen().tipBrainGO->activeSelf(), c.brains >= 50);
        EXPECT_EQ(Screen().skipBrainGO->activeSelf(), c.brains >= 100);
        ASSERT_TRUE(Click(c.tip ? Screen().btnTip : Screen().btnSkip));
        Run(0.1f);
        const int price = c.tip ? 50 : 100;
        // A paid skip also wins the level, so the first-pass reward comes back at once: 100 - 100
        // + 10 = 10. A paid tip gives nothing back: 50 - 50 = 0.
        EXPECT_EQ(Progress().brain, c.charged ? c.brains - price + (c.tip ? 0 : 10) : c.brains);
        EXPECT_EQ(engine().ads().IsShowing(), !c.charged);
        if (c.tip) {
            EXPECT_EQ(IsOpen<PopupTips>(), c.charged);
            if (c.charged) {  // the same level's tip opens again for free
                // Closes the popup without its button, so that the next press has to open it
                // again. The balance must then still be the one left after the first payment.
                Popup<PopupTips>()->OnHide();
                ASSERT_TRUE(Click(Screen().btnTip));
                EXPECT_EQ(Progress().brain, c.brains - price);
                EXPECT_TRUE(IsOpen<PopupTips>());
            }
        } else {
            EXPECT_EQ(Flow().isWin, c.charged);
        }
        game_.reset();
    }
}

// Runs each event with a hook on the save's commits and expects exactly one commit holding the
// final values. Splitting an event's changes over two commits, or committing between the price and
// the thing bought, makes the count wrong.
TEST_F(LevelFlowTest, EveryEventReachesTheSaveInOneWrite) {
    // A kill between two writes of one event used to keep a reward without its pass (paid again at the
    // next win), or a tip without its price.
    enum class Event { Win, Tip, Skip, SecondSkipAdvert };
    struct Case {
        Event event;
        int brains;              // before the level starts
        nlohmann::json written;  // the one write of the event (its integers that matter)
    };
    // The brains after each event: a win gives 0 + 10, a tip leaves 60 - 50, a skip gives 100 -
    // 100 + 10, and a second skip advert costs nothing and gives 0 + 10 while its count goes from
    // 1 back to 0.
    const Case cases[] = {
        {Event::Win, 0, {{"Brain", 10}, {"HighestMainLevel", 1}, {"Tip", 0}, {"AdAmountToSkip", 0}}},
        {Event::Tip, 60, {{"Brain", 10}, {"HighestMainLevel", 0}, {"Tip", 1}, {"AdAmountToSkip", 0}}},
        {Event::Skip, 100, {{"Brain", 10}, {"HighestMainLevel", 1}, {"Tip", 0}, {"AdAmountToSkip", 0}}},
        {Event::SecondSkipAdvert,
         0,
         {{"Brain", 10}, {"HighestMainLevel", 1}, {"Tip", 0}, {"AdAmountToSkip", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.event));
        // Has to come before Boot. The folder outlives each game, so the next one would otherwise
        // start with the previous case's brains and pass.
        std::filesystem::remove(data_.path() / PrefStore::kFileName);  // a fresh player each time
        Boot();
        Progress().AddBrain(c.brains);
        // Stored even though it is 0, so that the key is present in the write. A missing key is
        // read as -1 below and would fail the comparison.
        PlayerPrefs::SetInt(DataKey::Tip, 0);
        PlayerPrefs::SetInt(DataKey::AdAmountToSkip, c.event == Event::SecondSkipAdvert ? 1 : 0);
        Play(GameMode::main, 1);
        Run(1.1f);
        std::vector<nlohmann::json> writes;
        // Set only after the level is up, so that the writes made by the setup above are not
        // counted.
        engine().prefs().SetCommitHook(
            [&](std::string_view bytes) { writes.push_back(nlohmann::json::parse(bytes)["ints"]); });
        switch (c.event) {
            case Event::Win:
                WinByButton();
                break;
            case Event::Tip:
                ASSERT_TRUE(Click(Screen().btnTip));
                break;
            case Event::Skip:
                ASSERT_TRUE(Click(Screen().btnSkip));
                break;
            case Event::SecondSkipAdvert:
                ASSERT_TRUE(Click(Screen().btnSkip));
                WatchAdvert();
                break;
        }
        ASSERT_EQ(writes.size(), 1u) << (writes.empty() ? "" : writes.back().dump());
        for (const auto& [key, value] : c.written.items()) EXPECT_EQ(writes[0].value(key, -1), value) << key;
        // The hook refers to `writes`, which ends with this round, so it is removed before the
        // game is torn down.
        engine().prefs().SetCommitHook(nullptr);
        game_.reset();
    }
}

// A completed advert adds one to a saved count that the label shows. The second reaches the limit,
// wins the level and clears the count, so the next skip starts again from (0/2).
TEST_F(LevelFlowTest, TwoCompletedSkipAdvertsWinTheLevel) {
    Boot();
    Play(GameMode::main, 1);
    Run(1.1f);
    EXPECT_EQ(Screen().tmpNumberAdToSkip->text, "(0/2)");
    ASSERT_TRUE(Click(Screen().btnSkip));
    WatchAdvert();
    EXPECT_EQ(PlayerPrefs::GetInt(DataKey::AdAmountToSkip), 1);
    EXPECT_EQ(Screen().tmpNumberAdToSkip->text, "(1/2)");
    EXPECT_FALSE(Flow().isWin);
    ASSERT_TRUE(Click(Screen().btnSkip));
    WatchAdvert();
    EXPECT_TRUE(Flow().isWin);
    EXPECT_EQ(PlayerPrefs::GetInt(DataKey::AdAmountToSkip), 0);
    EXPECT_EQ(Screen().tmpNumberAdToSkip->text, "(0/2)");
}

TEST_F(LevelFlowTest, NextAsksForAnInterstitialByModeAndLevel) {
    // (mode, level won, whether next asks): in the main campaign not before level 3.
    const std::tuple<GameMode, int, bool> cases[] = {{GameMode::main, 1, false},
                                                     {GameMode::main, 2, true},
                                                     {GameMode::save, 1, true},
                                                     {GameMode::erase, 1, true}};
    // The level that counts is the one about to be played: winning main 1 leads to level 2 and
    // asks for nothing, while winning main 2 leads to level 3 and asks. The other two modes ask
    // from their first win.
    for (const auto& [mode, level, asks] : cases) {
        SCOPED_TRACE(GameModeName(mode) + " " + std::to_string(level));
        Boot();
        test::LogCapture log;
        Play(mode, level);
        Run(1.1f);
        WinByButton();
        Run(1.5f);
        ASSERT_TRUE(Click(Popup<PopupResult>()->btnNext));
        EXPECT_EQ(Flow().currentLevel, level + 1);
        // No advert is ready in this setup, so a request shows up as its refusal in the log. The
        // capture is made anew in each round, so an earlier round's refusal can't be taken for
        // this one's.
        EXPECT_EQ(log.Has("Ad not ready"), asks);
        game_.reset();
    }
}

// Wins levels 1 to 4 in turn without pressing next. Only levels 3 and 4 are above the limit, which
// makes the count 2.
TEST_F(LevelFlowTest, WinsAboveLevelTwoCountForTheInterstitialPace) {
    Boot();
    for (int level = 1; level <= 4; ++level) {
        Play(GameMode::save, level);
        Run(1.1f);
        WinByButton();
    }
    EXPECT_EQ(AdsManager::Instance()->levelPassCount, 2);
}

// Level 20 has no successor in this mode, so next must clear the copy and leave no screen on the
// stack behind home.
TEST_F(LevelFlowTest, NextAfterTheLastLevelOfAModeGoesHome) {
    Boot();
    Play(GameMode::erase, 20);
    Run(1.1f);
    WinByButton();
    Run(1.5f);
    ASSERT_TRUE(Click(Popup<PopupResult>()->btnNext));
    Run(0.1f);
    const auto state = State();
    EXPECT_EQ(state["screen"], "ScreenHome");
    EXPECT_EQ(state["levelLive"], false);
    EXPECT_TRUE(ScreenManager::Instance()->screenStack.empty());
}

// Builds a bundle with a single level and drives the loader by hand, first for that level and then
// for one the bundle lacks.
TEST_F(LevelFlowTest, TheBundlePathPlaysWhatTheLoaderReadAndSaysSoWhenItReadNothing) {
    TempDir packaged;
    ContentBundleWriter bundle;
    std::string error;
    ASSERT_TRUE(bundle.Add("test-level", ReadFile(TestContentOverlay() + "/levels/test-level.json"), error));
    ASSERT_TRUE(bundle.Write(packaged.str() + "/levelBundle", error)) << error;
    Boot(ShortAdverts(), packaged.str());
    test::LogCapture log;
    // The order matters: the log capture spans both rounds, so the failing level has to come last
    // or its message would still be there when level 1 is checked.
    for (const int level : {1, 2}) {  // only level 1 is in the bundle
        SCOPED_TRACE(level);
        ScreenManager::Instance()->ShowScreen<ScreenGame>();
        // In the second round level 1's copy is still live. Without this, levelLive could report
        // that copy and hide the failed load.
        Flow().ClearLevel();
        Flow().currentLevel = level;
        Flow().loader->LoadLevel(GameMode::main, level);
        // Started after LoadLevel, since this step turns what the loader read into a live copy or
        // logs that there was nothing.
        Flow().StartCoroutine(Flow().IOnInit());
        Run(0.2f);
        // At 0.2 s the copy exists but needs the further 1.0 s below before it is shown, so
        // loading and revealing are checked apart.
        EXPECT_EQ(State()["levelLive"], level == 1);
        EXPECT_EQ(log.Has("cound not load level"), level == 2);
        Run(1.0f);
        EXPECT_EQ(LiveShown(), level == 1);
    }
}

}  // namespace
}  // namespace lb::test
