// The loading, home, level-select and shop screens through taps on their buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/LevelConfig.h"
#include "core/LevelItem.h"
#include "foundation/Vibration.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/GridLayout.h"
#include "ui/ScreenGame.h"
#include "ui/ScreenHome.h"
#include "ui/ScreenLoad.h"
#include "ui/ScreenSelectLevel.h"
#include "ui/ScreenShop.h"
#include "ui/SelectLevelItem.h"
#include "ui/ShellFixture.h"

namespace lb {
namespace {

using test::MakeWidget;

// Wires all five screens by hand with their buttons, labels, sprites and a level catalogue, then
// starts them as the app would: loading screen shown, the others hidden. Tests move on from there
// by tapping.
class ScreensTest : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        load = AddScreen<ScreenLoad>("Load", true);
        load->btnTapToPlay = AddButton(load->gameObject(), "TapToPlay");

        home = AddScreen<ScreenHome>("Home", false);
        GameObject* h = home->gameObject();
        home->tmpMain = AddLabel(h, "Main");
        home->tmpSaveThem = AddLabel(h, "SaveThem");
        home->tmpErase = AddLabel(h, "Erase");
        home->btnMusic = AddButton(h, "Music", {-300, 700});
        home->musicSettingOff = MakeWidget(home->btnMusic->gameObject(), "Off", {0, 0}, {10, 10});
        home->btnLanguage = AddButton(h, "Language", {300, 700});
        home->btnVibrate = AddButton(h, "Vibrate", {0, 700});
        home->vibrateSettingOff = MakeWidget(home->btnVibrate->gameObject(), "Off", {0, 0}, {10, 10});
        home->btnMainCampaign = AddButton(h, "MainCampaign", {0, 300});
        home->btnSaveThem = AddButton(h, "SaveThem", {0, 0});
        home->btnErase = AddButton(h, "Erase", {0, -300});
        // The raw pointers are kept so that tests can compare sprites by identity; the pictures
        // themselves do not matter.
        home->spriteSaveGirlModeLock = lockFace = MakeSprite();
        home->spriteSaveGirlModeUnlock = unlockFace = MakeSprite();

        grid = AddScreen<ScreenSelectLevel>("Grid", false);
        GameObject* g = grid->gameObject();
        grid->tmpMode = AddLabel(g, "Title");
        grid->btnBack = AddButton(g, "Back", {-400, 850});
        grid->imgMode = MakeWidget(g, "ModePicture", {300, 850}, {100, 100})->GetComponent<Image>();
        // Index 0 is the main mode, 1 save, 2 erase; the tests use these indices when they check
        // the title picture.
        grid->spriteMainMode = modeFaces[0] = MakeSprite();
        grid->spriteSaveGirlMode = modeFaces[1] = MakeSprite();
        grid->spriteEraseMode = modeFaces[2] = MakeSprite();
        GameObject* cells = MakeWidget(g, "Cells", {0, -100}, {1000, 1600});
        // The panel lies behind the level buttons and must not catch the taps meant for them.
        cells->GetComponent<Image>()->raycastTarget = false;
        auto* layout = cells->AddComponent<GridLayout>();
        // Five columns of 180 take 900 of the 1000 units, and 40 levels make 8 rows, 1440 of 1600.
        // The cells fit the panel, so a test can tap any level without scrolling.
        layout->cellSize = {180, 180};
        layout->columns = 5;
        grid->itemTf = cells->transform();
        grid->selectLevelItemPf = MakeLevelButton();
        // A plain pointer: the catalogue stays owned by the fixture.
        levels->levelConfig = MakeCatalogue();

        game = AddScreen<ScreenGame>("Game", false);
        shop = AddScreen<ScreenShop>("Shop", false);
        shop->btnClose = AddButton(shop->gameObject(), "Close", {400, 850});
        shop->btnFreeItem = AddButton(shop->gameObject(), "FreeItem");
        // Comes last, since start-up uses the references set above.
        Step();
    }

    /// The grid's button template: a detached object, as content templates are.
    SelectLevelItem* MakeLevelButton() {
        // Kept by the fixture and never put into the scene; the grid makes its buttons from it.
        // The pointer returned is valid as long as template_ is.
        template_ = std::make_unique<GameObject>("LevelButton");
        template_->ReplaceTransform(std::make_unique<RectTransform>());
        auto* item = template_->AddComponent<SelectLevelItem>();
        item->imgBg = template_->AddComponent<Image>();
        item->btnLevel = template_->AddComponent<Button>();
        // The icon is a child, drawn over the button. It and the number take no rays, so a tap on
        // them reaches the button on the root.
        auto icon = std::make_unique<GameObject>("Icon");
        icon->ReplaceTransform(std::make_unique<RectTransform>());
        item->imgIcon = template_->AddChild(std::move(icon))->AddComponent<Image>();
        item->imgIcon->raycastTarget = false;
        item->tmpLevel = AddLabel(template_.get(), "Number");
        item->tmpLevel->raycastTarget = false;
        // Six separate sprites, one for each state's background and icon, so that a mixed-up state
        // cannot pass the comparison.
        for (Ref<Sprite>* s : {&item->spriteBgPass, &item->spriteBgLock, &item->spriteBgCurrent,
                               &item->spriteIconPass, &item->spriteIconLock, &item->spriteIconCurrent})
            *s = MakeSprite();
        return item;
    }

    /// A catalogue with levels 1 to 40 of every mode, all played by one empty level template.
    LevelConfig* MakeCatalogue() {
        // One template serves all 120 records: these tests check which level is started, not what
        // is in it.
        levelTemplate_ = std::make_unique<GameObject>("Level");
        levelTemplate_->ReplaceTransform(std::make_unique<RectTransform>());
        levelTemplate_->AddComponent<LevelItem>();
        catalogue_ = std::make_unique<LevelConfig>();
        // Each list gets 40 levels, although the save and erase modes show 20. The number of
        // buttons therefore has to come from the progress data, not from the catalogue's length.
        for (auto* list :
             {&catalogue_->configList, &catalogue_->sg_configList, &catalogue_->erase_configList})
            for (int level = 1; level <= 40; ++level) {
                LevelConfigData& record = list->emplace_back();
                record.level = level;
                record.LevelItem = levelTemplate_.get();
            }
        return catalogue_.get();
    }

    // Buttons in child order, which is level order, so level n is at index n - 1.
    std::vector<SelectLevelItem*> GridButtons() {
        std::vector<SelectLevelItem*> out;
        GameObject* cells = grid->itemTf->gameObject();
        // After a refill, buttons of the last filling can still be among the children, so inactive
        // and destroyed ones are left out.
        for (std::size_t i = 0; i < cells->childCount(); ++i)
            if (GameObject* c = cells->child(i); c->activeSelf() && !c->IsDestroyed())
                out.push_back(c->GetComponent<SelectLevelItem>());
        return out;
    }
    // A failed assertion here ends only this helper; the test itself continues.
    void GoHome() {
        Tap(load->btnTapToPlay);
        ASSERT_TRUE(Active(home));
    }

    ScreenLoad* load = nullptr;
    ScreenHome* home = nullptr;
    ScreenSelectLevel* grid = nullptr;
    ScreenGame* game = nullptr;
    ScreenShop* shop = nullptr;
    Sprite *lockFace = nullptr, *unlockFace = nullptr;
    Sprite* modeFaces[3] = {};
    // The engine is stopped in TearDown, and these members are destroyed after that, so the
    // screens' pointers to the templates and the catalogue hold for as long as the screens exist.
    std::unique_ptr<GameObject> template_;
    std::unique_ptr<GameObject> levelTemplate_;
    std::unique_ptr<LevelConfig> catalogue_;
};

TEST_F(ScreensTest, TapToPlayOpensHomeWithProgressAndTheMenuMusic) {
    Tap(load->btnTapToPlay);
    EXPECT_FALSE(Active(load));
    EXPECT_TRUE(Active(home));
    // The music cannot be heard on the dummy driver, so its start is read from the log.
    EXPECT_TRUE(log_.Has("PlayMusicBG"));
    EXPECT_EQ(home->tmpMain->text, "<color=green>0</color>/40");
    EXPECT_EQ(home->tmpSaveThem->text, "<color=green>0</color>/20");
    EXPECT_EQ(home->tmpErase->text, "<color=green>0</color>/20");
}

TEST_F(ScreensTest, SaveThemOpensOnlyOnceUnlockedAndEraseAlways) {
    GoHome();
    EXPECT_FALSE(home->btnSaveThem->interactable);
    EXPECT_EQ(home->btnSaveThem->GetComponent<Image>()->sprite.Get(), lockFace);
    // Tapped although not interactable, to prove that the tap itself has no effect, beyond the
    // button's look.
    Tap(home->btnSaveThem);
    EXPECT_TRUE(Active(home)) << "a locked mode's button does nothing";

    Tap(home->btnErase);
    EXPECT_FALSE(Active(home));
    EXPECT_TRUE(Active(grid));
    // The mode is held in two places, the level manager and the grid, and both have to follow the
    // button.
    EXPECT_EQ(levels->gameMode, GameMode::erase);
    EXPECT_EQ(grid->mode, GameMode::erase);
    EXPECT_EQ(grid->tmpMode->text, "Color Erase");
    EXPECT_EQ(grid->imgMode->sprite.Get(), modeFaces[2]);
    // 20 buttons from a list of 40 records.
    EXPECT_EQ(GridButtons().size(), 20u);
    ASSERT_EQ(screens->screenStack.size(), 1u);
    EXPECT_EQ(screens->screenStack[0].Get(), home);

    // Progress is made while home is hidden, so the new text and the unlocked button below can
    // only come from a refresh when it is shown again. Ten passed main levels are enough to unlock
    // the save mode.
    for (int level = 1; level <= 10; ++level) data->OnPassLevel(GameMode::main, level);
    Tap(grid->btnBack);
    ASSERT_TRUE(Active(home));
    EXPECT_EQ(home->tmpMain->text, "<color=green>10</color>/40") << "home refreshes at every showing";
    EXPECT_TRUE(home->btnSaveThem->interactable);
    EXPECT_EQ(home->btnSaveThem->GetComponent<Image>()->sprite.Get(), unlockFace);
    Tap(home->btnSaveThem);
    EXPECT_TRUE(Active(grid));
    EXPECT_EQ(grid->tmpMode->text, "Save Them All");
    EXPECT_EQ(grid->imgMode->sprite.Get(), modeFaces[1]);
}

TEST_F(ScreensTest, TheGridMarksPassedCurrentLockedAndMissingLevels) {
    struct Case {
        // Cases must be sorted by this value: progress is only ever added, so a later case cannot
        // go back to fewer levels.
        int passed;  // main levels passed before the grid is shown
        int level;
        bool pass, clickable;
        const char* label;
    };
    // The catalogue has no level 2 and no level 7: they are not available, whatever the progress.
    const Case cases[] = {
        {0, 1, false, true, "1"},        {0, 2, false, false, "Soon"},    {0, 3, false, false, "Locked"},
        {0, 40, false, false, "Locked"}, {3, 1, true, true, "1"},         {3, 2, false, false, "Soon"},
        {3, 3, true, true, "3"},         {3, 4, false, true, "4"},        {3, 5, false, false, "Locked"},
        {3, 7, false, false, "Soon"},    {3, 40, false, false, "Locked"},
    };
    // Removed before the grid is first shown. The grid still has 40 buttons afterwards, which
    // keeps the index of each level unchanged.
    std::erase_if(catalogue_->configList,
                  [](const LevelConfigData& r) { return r.level == 2 || r.level == 7; });
    GoHome();
    // -1 equals no case's value, so the first case, with 0 passed, shows the grid too.
    int shownFor = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.passed << " passed, level " << c.level);
        if (shownFor != c.passed) {
            // Passes level 2 as well, although the catalogue lacks it: with 3 passed it still has
            // to read "Soon", not count as passed.
            for (int l = 1; l <= c.passed; ++l) data->OnPassLevel(GameMode::main, l);
            screens->ShowScreen<ScreenSelectLevel>();  // rebuilt at every showing
            // A frame for the old buttons to go, so that the count below sees the new filling
            // alone.
            Step();
            shownFor = c.passed;
        }
        const auto buttons = GridButtons();
        ASSERT_EQ(buttons.size(), 40u) << "the buttons of the last filling are gone";
        SelectLevelItem* b = buttons[std::size_t(c.level - 1)];
        EXPECT_EQ(b->level, c.level);
        EXPECT_EQ(b->tmpLevel->text, c.label);
        EXPECT_EQ(b->btnLevel->interactable, c.clickable);
        // Passed is asked first, because passed levels are clickable as well. With 3 passed, level
        // 3 gets the pass face, level 4 the current one and level 5 the lock; a missing level such
        // as 7 shares the lock.
        const Ref<Sprite>& face = c.pass        ? b->spriteBgPass
                                  : c.clickable ? b->spriteBgCurrent
                                                : b->spriteBgLock;
        const Ref<Sprite>& icon = c.pass        ? b->spriteIconPass
                                  : c.clickable ? b->spriteIconCurrent
                                                : b->spriteIconLock;
        EXPECT_EQ(b->imgBg->sprite.Get(), face.Get());
        EXPECT_EQ(b->imgIcon->sprite.Get(), icon.Get());
    }

    // The number of levels alone decides here: the catalogue still has its records, yet the grid
    // must come out empty.
    data->maxMainLevel = 0;
    screens->ShowScreen<ScreenSelectLevel>();
    Step();
    EXPECT_TRUE(GridButtons().empty()) << "a mode without levels shows an empty grid";
}

TEST_F(ScreensTest, ALevelButtonStartsItsLevelOnTheGameScreen) {
    // Levels 1 to 3 are passed, so 4 is the current one and everything from 5 on is locked.
    for (int l = 1; l <= 3; ++l) data->OnPassLevel(GameMode::main, l);
    GoHome();
    Tap(home->btnMainCampaign);
    ASSERT_TRUE(Active(grid));

    Tap(GridButtons()[5]);  // level 6 is locked
    EXPECT_TRUE(Active(grid));
    EXPECT_FALSE(Active(game));

    // Index 1 is level 2. Replaying it makes it the current level of the mode, in place of 4.
    Tap(GridButtons()[1]);  // a passed level can be replayed
    EXPECT_FALSE(Active(grid));
    EXPECT_TRUE(Active(game));
    EXPECT_EQ(data->GetCurrentLevel(GameMode::main), 2);
    // Home at the bottom, pushed when the grid opened, and the grid above it, pushed when the
    // level started.
    ASSERT_EQ(screens->screenStack.size(), 2u);
    EXPECT_EQ(screens->screenStack[1].Get(), grid);

    // Leaves the game the way a back step would: hide it, then show the top of the stack, which
    // fills the grid anew.
    game->OnHide();
    screens->ShowBackScreen();
    EXPECT_TRUE(Active(grid));
    EXPECT_EQ(GridButtons().size(), 40u);
}

TEST_F(ScreensTest, BackFromTheGridGoesHomeAndReportsTheMode) {
    // Unlocked directly instead of by passing levels, and before home is shown, because home sets
    // its button's state when it appears.
    data->IsUnlockSgMode = true;
    GoHome();
    // Both rounds use the same session, so the first must leave the stack empty and home active
    // for the second to work.
    for (auto [button, feature] : {std::pair{home->btnMainCampaign.Get(), "main_BACK_TO_HOME"},
                                   std::pair{home->btnSaveThem.Get(), "save_BACK_TO_HOME"}}) {
        SCOPED_TRACE(feature);
        Tap(button);
        ASSERT_TRUE(Active(grid));
        Tap(grid->btnBack);
        EXPECT_FALSE(Active(grid));
        EXPECT_TRUE(Active(home));
        EXPECT_TRUE(screens->screenStack.empty());
        const auto events = engine().analytics().Recorded();
        // Guards the back() calls below, which are undefined on an empty list.
        ASSERT_FALSE(events.empty());
        // The last event is the one checked, as other steps may have recorded events before it.
        EXPECT_EQ(events.back().name, "FEATURES_CLICKED");
        EXPECT_EQ(events.back().value, feature);
    }
}

TEST_F(ScreensTest, TheMusicButtonSwitchesSoundAndMusicTogether) {
    GoHome();
    GameObject* off = home->musicSettingOff.Get();
    EXPECT_FALSE(off->activeSelf());
    Tap(home->btnMusic);
    EXPECT_FALSE(audio->isSoundOn);
    EXPECT_FALSE(audio->isMusicOn);
    // The stored values are checked as well as the flags, since they are what a later start would
    // read.
    EXPECT_EQ(engine().prefs().GetInt(AudioManager::PREF_SOUND), 0);
    EXPECT_EQ(engine().prefs().GetInt(AudioManager::PREF_MUSIC), 0);
    EXPECT_TRUE(off->activeSelf());
    Tap(home->btnMusic);
    EXPECT_TRUE(audio->isSoundOn);
    EXPECT_TRUE(audio->isMusicOn);
    EXPECT_FALSE(off->activeSelf());

    // The mark follows the sound-effects switch, also when the two were stored apart.
    audio->IsMusicChange();
    // The line above switched only the music, so sound was on and music off. One tap flips each by
    // itself: sound goes off and music comes on.
    Tap(home->btnMusic);
    EXPECT_FALSE(audio->isSoundOn);
    EXPECT_TRUE(audio->isMusicOn);
    // Sound is off and music on, and the mark shows, so it cannot be following the music.
    EXPECT_TRUE(off->activeSelf());
}

TEST_F(ScreensTest, TheVibrationButtonSwitchesTheWrongAnswerVibrationAndShowsItsState) {
    GoHome();
    GameObject* off = home->vibrateSettingOff.Get();
    EXPECT_FALSE(off->activeSelf()) << "on by default";
    Vibration::OnWrongAnswer();
    // The haptics service records each request, which makes a vibration testable without a device.
    ASSERT_EQ(engine().haptics().asked().size(), 1u);
    EXPECT_EQ(engine().haptics().asked()[0].milliseconds, Vibration::kWrongAnswerMilliseconds);

    Tap(home->btnVibrate);
    EXPECT_TRUE(off->activeSelf());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine().prefs().GetInt(Vibration::PREF_VIBRATE, -1), 0);
    Vibration::OnWrongAnswer();
    EXPECT_EQ(engine().haptics().asked().size(), 1u) << "switched off, a wrong answer does not vibrate";

    // Three taps starting from off: on, off, on. An odd number has to end switched on, however
    // fast they come.
    Tap(home->btnVibrate);
    Tap(home->btnVibrate);
    Tap(home->btnVibrate);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(engine().prefs().GetInt(Vibration::PREF_VIBRATE, -1), 1);
    Vibration::OnWrongAnswer();
    // The second request brings the total to 2; the one made while switched off was never passed
    // on.
    EXPECT_EQ(engine().haptics().asked().size(), 2u);
    // No device here: the switch still works, and the log says so once.
    EXPECT_EQ(log_.Count("no vibration device", LogLevel::Info), 1);
}

TEST_F(ScreensTest, TheShopStaysOpenForItsFreeItemAndClosesOnItsButton) {
    // The game screen and the shop are shown directly, without the stack, so the shop simply lies
    // over the game.
    game->OnShow();
    shop->OnShow();
    Tap(shop->btnFreeItem);
    // Taking the free item must not close the shop; only its close button does.
    EXPECT_TRUE(Active(shop));
    Tap(shop->btnClose);
    EXPECT_FALSE(Active(shop));
    EXPECT_TRUE(Active(game)) << "the screen under the shop stays";
}

}  // namespace
}  // namespace lb
