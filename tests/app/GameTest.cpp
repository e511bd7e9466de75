// The real start-up scene and the real executable: progress survives a restart with the same data folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "core/DataGame.h"
#include "core/DataKey.h"
#include "core/DataManager.h"
#include "foundation/AudioManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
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
    std::vector<std::string> errors = log.Errors();
    std::erase(errors, "PlayMusicBG");  // the audio manager's own diagnostic, written at error level
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(Game, TheShowcasePlaysTheMenuMusicAndATapClicks) {
    test::TempDir data;
    test::LogCapture log;
    Game game({data.str(), test::ContentDir()});
    ASSERT_TRUE(game.Boot());
    std::string error;
    auto replay = Replay::Parse("wait 0.2\ntap @Canvas/Button\nwait 0.1\n", "taps", error);
    ASSERT_TRUE(replay) << error;
    game.SetReplay(std::move(*replay));
    ASSERT_TRUE(game.Run(0));

    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio && audio->AudioConfig() && audio->musicSource);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_EQ(audio->musicSource->clip.Get(), audio->GetClip(AudioType::BG_MUSIC));
    EXPECT_EQ(log.Count("Play sound fx:UI_CLICK_BUTTON", LogLevel::Info), 1);
    // Every sound of the game has its clip in the real table.
    for (const auto& [type, name] : EnumInfo<AudioType>::values) {
        if (type == AudioType::NONE) continue;
        const AudioClip* clip = audio->GetClip(type);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0) << name;
    }
    const nlohmann::json state = game.DumpState();
    EXPECT_EQ(state["sound"], true);
    EXPECT_EQ(state["music"], true);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"PlayMusicBG"});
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
