// A designer's reload: the level being played read again from the content folder on F5 or by itself when
// watched, with a content error on screen while the last good copy plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LevelReload.h"
#include "app/StartupSceneFixture.h"
#include "core/TipsConfig.h"
#include "platform/content/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/PopupResult.h"

namespace lb::test {
namespace {

namespace fs = std::filesystem;

/// The test level, played through --start, with the test content copied into a folder the test edits.
class LevelReloadTest : public StartupSceneTest {
protected:
    // Boots the game on a private copy of the test content, so edits never touch the source files.
    // It returns with level 1 live and its cover already gone, which lets the tests treat any
    // later change as the work of a reload.
    void Start(bool watch) {
        fs::copy(TestContentOverlay(), overlay_.path(), fs::copy_options::recursive);
        GameOptions options;
        options.dataDir = data_.str();
        options.contentDir = ContentDir();
        options.packagedDir = LB_TEST_PACKAGED_DIR;
        options.overlayDir = overlay_.str();
        options.start = "main:1";
        options.watch = watch;
        game_ = std::make_unique<Game>(options);
        ASSERT_TRUE(game_->Boot());
        Run(1.5f);
        ASSERT_TRUE(Live());
    }
    /// Rewrites `file` of the edited folder, replacing `from` with `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = overlay_.path() / file;
        std::string text = ReadFile(path);
        // Only the first match is replaced, so where a text occurs more than once, the order in
        // the file decides which object is edited.
        const auto at = text.find(from);
        // Without this, an edit whose text had gone from the file would change nothing, and the
        // test would fail later for no visible reason.
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        text.replace(at, from.size(), to);
        // The stream is a temporary, closed at the end of this statement, so the whole text is
        // written before the game runs again. Binary mode keeps the line endings as they were.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    void PressF5() {
        engine().input().Push({InputEvent::Kind::Key, 0, {}, "F5"});
        Run(0.05f);
    }
    // Gives an empty string both when no copy is live and when the copy has no such label, so a
    // comparison fails plainly instead of crashing.
    std::string Question() {
        GameObject* label = Live() ? Live()->gameObject()->Find("Question") : nullptr;
        return label ? label->GetComponent<Label>()->text : "";
    }
    LevelReload& Reload() { return *game_->levelReload(); }

    // Hides the fixture's member of the same name, so within this class `overlay_` means the
    // folder being edited.
    TempDir overlay_;
};

TEST_F(LevelReloadTest, F5ReadsTheLevelsTemplateTextsAndCataloguesAgainAndRestartsIt) {
    Start(false);
    TestLevel* before = Live();
    Edit("levels/test-level.json", "Test level: win or lose?", "Edited: win or lose?");
    Edit("config/TipsConfig.json", "\"strTip\": \"tip_default\"", "\"strTip\": \"tip_main_07\"");
    // Lays the base content's table over itself so that it can be edited here. The changed "Level
    // {0}" then yields "Stage 1" for level 1.
    fs::copy_file(ContentDir() + "/localization.csv", overlay_.path() / "localization.csv");
    Edit("localization.csv", "\"level\",\"Level {0}\"", "\"level\",\"Stage {0}\"");
    // Longer than the 0.6 s in which a watched change is picked up in the last test, so a reload
    // without F5 would show.
    Run(1.0f);
    EXPECT_EQ(Question(), "Test level: win or lose?") << "nothing changes without F5 when not watching";

    PressF5();
    ASSERT_TRUE(Live());
    EXPECT_NE(Live(), before) << "a fresh copy";
    EXPECT_TRUE(LiveShown()) << "shown at once, as a restart";
    EXPECT_EQ(Question(), "Edited: win or lose?");
    EXPECT_EQ(Screen().tmpLevel->text, "Stage 1");
    const auto* tips = DataManager::Instance()->GetDataConfig<TipsConfig>();
    EXPECT_EQ(tips->GetTipOfLevelInMode(1, GameMode::main).strTip, "tip_main_07");
    EXPECT_TRUE(Reload().errors().empty());

    WinByButton();  // the reloaded copy plays as any other
    Run(1.6f);
    EXPECT_TRUE(IsOpen<PopupResult>());
}

// The new content is checked before the running copy is given up. After a failed reload the same
// copy is still live, and the error names the file, the object's path and the bad value.
TEST_F(LevelReloadTest, AContentErrorIsShownWhileTheLastGoodCopyPlaysOn) {
    Start(false);
    TestLevel* good = Live();
    Edit("levels/test-level.json", "{\"class\": \"Button\"}", "{\"class\": \"Buton\"}");
    PressF5();
    EXPECT_EQ(Live(), good);
    EXPECT_TRUE(LiveShown());
    ASSERT_FALSE(Reload().errors().empty());
    EXPECT_EQ(Reload().errors().front(),
              R"(levels/test-level.json: object "TestLevel/Win": unknown class "Buton")");
    EXPECT_TRUE(Reload().ShowsErrors());
    EXPECT_TRUE(engine().scene().Find("ContentErrors")) << "drawn over the game";
    // Also sets isWin, which the check at the end needs: it is false there only because the mended
    // reload restarted the level.
    WinByButton();  // the old copy still plays

    Edit("levels/test-level.json", "{\"class\": \"Buton\"}", "{\"class\": \"Button\"}");
    Edit("levels/test-level.json", "Test level: win or lose?", "Mended");
    PressF5();
    EXPECT_FALSE(Reload().ShowsErrors());
    EXPECT_EQ(Question(), "Mended");
    EXPECT_FALSE(Flow().isWin) << "restarted";
}

TEST_F(LevelReloadTest, WatchingReloadsWhenAFileOfTheLevelChangesAndRetriesOnlyWhenItIsWrittenAgain) {
    Start(true);
    LogCapture log;
    const Sprite* button = Live()->btnWin->GetComponent<Image>()->sprite.Get();
    // A picture of the level, laid over the content's: the template that shows it is read again with it.
    fs::create_directories(overlay_.path() / "art/ui");
    // The picture is the same, but it now comes from the edited folder, so a reload yields a new
    // sprite object. Comparing pointers is enough to see it.
    fs::copy_file(ContentDir() + "/art/ui/btn.svg", overlay_.path() / "art/ui/btn.svg");
    Run(0.6f);
    ASSERT_TRUE(Live());
    const Sprite* redrawn = Live()->btnWin->GetComponent<Image>()->sprite.Get();
    EXPECT_NE(redrawn, button);
    // The button must show the sprite the asset database now holds, not one left from before the
    // reload.
    EXPECT_EQ(redrawn, engine().assets().Find("art/ui/btn.svg"));

    Edit("levels/test-level.json", "Test level: win or lose?", "Watched");
    Run(0.6f);
    EXPECT_EQ(Question(), "Watched");

    TestLevel* good = Live();
    // Breaks the JSON itself, where the test above breaks only a value, so the failure comes while
    // the file is parsed.
    Edit("levels/test-level.json", "\"isUiGame\": true", "\"isUiGame\": tru");
    Run(0.6f);
    EXPECT_TRUE(Reload().ShowsErrors());
    EXPECT_EQ(Live(), good);
    // Taken after the first report. The count must stay the same over the next 2 s, more than
    // three times the wait that was enough for a change to be noticed.
    const int reported = log.Count("levels/test-level.json");
    Run(2.0f);
    EXPECT_EQ(log.Count("levels/test-level.json"), reported) << "not checked again until written again";

    Edit("levels/test-level.json", "\"isUiGame\": tru", "\"isUiGame\": true");
    Run(0.6f);
    EXPECT_FALSE(Reload().ShowsErrors());
    // Writing the file again is what triggers the retry. The text is still "Watched" because the
    // edits add up in the same file.
    EXPECT_NE(Live(), good);
    EXPECT_EQ(Question(), "Watched");
}

}  // namespace
}  // namespace lb::test
