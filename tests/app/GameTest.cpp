// The real start-up scene and the real executable: progress survives a restart with the same data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "core/BundledObjectLoader.h"
#include "core/CongratsConfig.h"
#include "core/DataGame.h"
#include "core/DataKey.h"
#include "core/DataManager.h"
#include "core/LevelBundleConfig.h"
#include "core/LevelConfig.h"
#include "core/TipsConfig.h"
#include "platform/Engine.h"
#include "platform/content/ContentBundle.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

TEST(Game, StartupSceneLoadsAndProgressSurvivesARestart) {
    test::TempDir data;
    test::LogCapture log;
    {
        Game game({data.str(), test::ContentDir()});
        ASSERT_TRUE(game.Boot()) << (log.Errors().empty() ? "" : log.Errors().front());
        game.Run(0.5f);
        DataGame* progress = DataManager::Instance()->GetData<DataGame>();
        ASSERT_TRUE(progress);
        for (int level = 1; level <= 10; ++level) progress->OnPassLevel(GameMode::main, level);
        progress->AddBrain(100);
        progress->OnSelectLevel(GameMode::main, 11);
        game.engine().lifecycle().PostPause(true);  // the unlock is stored here
    }
    Game game({data.str(), test::ContentDir()});
    ASSERT_TRUE(game.Boot());
    const nlohmann::json state = game.DumpState();
    EXPECT_EQ(state["brains"], 100);
    EXPECT_EQ(state["progress"]["main"]["highest"], 10);
    EXPECT_EQ(state["progress"]["main"]["current"], 11);
    EXPECT_EQ(state["progress"]["save"]["unlocked"], true);
    EXPECT_EQ(state["prefs"][DataKey::UnLockSgMode], 1);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(Game, StartupSceneHoldsTheCataloguesAndALoaderForTheBuiltBundle) {
    test::TempDir data;
    test::LogCapture log;
    GameOptions options{data.str(), test::ContentDir()};
    options.packagedDir = LB_TEST_PACKAGED_DIR;
    Game game(options);
    ASSERT_TRUE(game.Boot()) << (log.Errors().empty() ? "" : log.Errors().front());
    DataManager* manager = DataManager::Instance();
    EXPECT_TRUE(manager->GetDataConfig<LevelConfig>());
    EXPECT_TRUE(manager->GetDataConfig<LevelBundleConfig>());
    EXPECT_TRUE(manager->GetDataConfig<TipsConfig>());
    auto* congrats = manager->GetDataConfig<CongratsConfig>();
    ASSERT_TRUE(congrats);
    // Twelve congratulations in turn, from the first level of each mode.
    const std::tuple<GameMode, int, const char*> keys[] = {
        {GameMode::main, 1, "congrats_01"},  {GameMode::main, 12, "congrats_12"},
        {GameMode::main, 13, "congrats_01"}, {GameMode::main, 40, "congrats_04"},
        {GameMode::save, 20, "congrats_08"}, {GameMode::erase, 14, "congrats_02"}};
    for (const auto& [mode, level, key] : keys)
        EXPECT_EQ(congrats->GetCongratsOfLevelInMode(level, mode).strContent, key) << level;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    auto* loader = game.engine().scene().FindObjectOfType<BundledObjectLoader>();
    ASSERT_TRUE(loader);
    ContentBundle bundle;
    std::string error;
    ASSERT_TRUE(bundle.OpenPackaged(loader->bundleName, error)) << error;
    std::size_t templates = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::ContentDir() + "/levels"))
        templates += entry.path().extension() == ".json";
    EXPECT_EQ(bundle.Names().size(), templates) << "the build packs every template of content/levels";
}

std::string RunGame(const std::string& args) {
    const std::string command = std::string(LB_TEST_BINARY) + " --headless " + args + " > /dev/null 2>&1";
    return std::to_string(std::system(command.c_str()));
}

TEST(Executable, QuitsCleanlyAndKeepsWhatTheLastRunSaved) {
    test::TempDir data;
    const auto dump = data.path() / "state.json";
    const std::string common =
        "--data-dir " + (data.path() / "save").string() + " --quit-after 0.2 --dump-state " + dump.string();
    ASSERT_EQ(RunGame(common), "0");
    nlohmann::json state = nlohmann::json::parse(test::ReadFile(dump));
    EXPECT_EQ(state["prefs"][DataKey::CurrentMainLevel], 1) << "quitting saved the progress";

    // Progress made by an earlier run (as it would be left on the device).
    {
        PrefStore prefs((data.path() / "save").string());
        prefs.SetInt(DataKey::Brain, 40);
        prefs.SetInt(DataKey::HighestMainLevel, 12);
    }
    ASSERT_EQ(RunGame(common), "0");
    state = nlohmann::json::parse(test::ReadFile(dump));
    EXPECT_EQ(state["brains"], 40);
    EXPECT_EQ(state["progress"]["save"]["unlocked"], true);
    EXPECT_EQ(state["prefs"][DataKey::UnLockSgMode], 1);

    EXPECT_NE(RunGame("--content-dir /nonexistent"), "0");
}

}  // namespace
}  // namespace lb
