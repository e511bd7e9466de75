// The real start-up scene and the real executable: progress survives a restart with the same data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "foundation/AudioManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentBundle.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Label.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

/// Error lines other than the game's own traces, which it writes at error level when nothing is wrong.
std::vector<std::string> Problems(const test::LogCapture& log) {
    // Each entry is compared with the start of a line, so whatever a trace appends does not
    // matter. A new error-level trace has to be added here, or the tests that expect an empty list
    // fail.
    static const char* const kTraces[] = {"Analytics is ready", "PlayMusicBG", "PlayGameMG",
                                          "_----LOAD BANNER----", "[DataManager]  OnShowRewardedAds"};
    std::vector<std::string> problems;
    for (const std::string& line : log.Errors()) {
        if (std::none_of(std::begin(kTraces), std::end(kTraces),
                         [&](const char* trace) { return line.starts_with(trace); }))
            problems.push_back(line);
    }
    return problems;
}

TEST(Game, StartupSceneLoadsAndProgressSurvivesARestart) {
    test::TempDir data;
    test::LogCapture log;
    {
        // The inner scope ends the first game before the second one opens the same folder, so what
        // the second one reports can only come from storage.
        Game game({data.str(), test::ContentDir()});
        // The first error line explains a failed boot. The check for an empty list is needed
        // because front() on an empty vector is undefined.
        ASSERT_TRUE(game.Boot()) << (log.Errors().empty() ? "" : log.Errors().front());
        game.Run(0.5f);
        DataGame* progress = DataManager::Instance()->GetData<DataGame>();
        ASSERT_TRUE(progress);
        // Passing 1 to 10 makes 10 the highest level, and selecting 11 below makes that the
        // current one. The two are stored apart, and both are checked after the restart.
        for (int level = 1; level <= 10; ++level) progress->OnPassLevel(GameMode::main, level);
        progress->AddBrain(100);
        progress->OnSelectLevel(GameMode::main, 11);
        game.engine().lifecycle().PostPause(true);  // the unlock is stored here
    }
    Game game({data.str(), test::ContentDir()});
    ASSERT_TRUE(game.Boot());
    // The state is read straight after Boot, without a Run, so the stored progress must be in
    // place by then.
    const nlohmann::json state = game.DumpState();
    EXPECT_EQ(state["brains"], 100);
    EXPECT_EQ(state["progress"]["main"]["highest"], 10);
    EXPECT_EQ(state["progress"]["main"]["current"], 11);
    EXPECT_EQ(state["progress"]["save"]["unlocked"], true);
    EXPECT_EQ(state["prefs"][DataKey::UnLockSgMode], 1);
    EXPECT_EQ(Problems(log), std::vector<std::string>{});
}

TEST(Game, TheStartupSceneSpeaksTheStoredLanguage) {
    test::TempDir data;
    test::LogCapture log;
    // The game is a parameter because two games are asked in turn. The path must match the scene
    // exactly, since the result of Find is used without a check for null.
    auto title = [](Game& game) {
        return game.engine()
            .scene()
            .Find("Canvas/ScreenLoad/BtnTapToPlay/Label")
            ->GetComponent<Label>()
            ->text;
    };
    {
        Game game({data.str(), test::ContentDir()});
        ASSERT_TRUE(game.Boot());
        game.Run(0.1f);
        EXPECT_EQ(game.DumpState()["language"], "EN") << "the first start chooses English";
        EXPECT_EQ(game.DumpState()["prefs"][DataKey::CurrentLanguage], 0);
        EXPECT_EQ(title(game), "Tap to play");
        // Only the stored number is changed, from 0 for EN to 2 for INDIA. No pause is posted
        // before the scope ends, so the value must reach the folder without one.
        game.engine().prefs().SetInt(DataKey::CurrentLanguage, 2);
    }
    Game game({data.str(), test::ContentDir()});
    ASSERT_TRUE(game.Boot());
    game.Run(0.1f);
    EXPECT_EQ(game.DumpState()["language"], "INDIA");
    EXPECT_EQ(title(game), "खेलने के लिए टैप करें");
    EXPECT_EQ(Problems(log), std::vector<std::string>{});
}

TEST(Game, StartupSceneHoldsTheCataloguesAndALoaderForTheBuiltBundle) {
    test::TempDir data;
    test::LogCapture log;
    GameOptions options{data.str(), test::ContentDir()};
    // The folder with the built bundles is separate from the content folder, and the bundle opened
    // at the end of this test is looked for there.
    options.packagedDir = LB_TEST_PACKAGED_DIR;
    Game game(options);
    ASSERT_TRUE(game.Boot()) << (log.Errors().empty() ? "" : log.Errors().front());
    DataManager* manager = DataManager::Instance();
    EXPECT_TRUE(manager->GetDataConfig<LevelConfig>());
    EXPECT_TRUE(manager->GetDataConfig<LevelBundleConfig>());
    EXPECT_TRUE(manager->GetDataConfig<TipsConfig>());
    auto* congrats = manager->GetDataConfig<CongratsConfig>();
    ASSERT_TRUE(congrats);
    // A level's own congratulation where it has one, otherwise twelve in turn from the first level of each
    // mode.
    const std::tuple<GameMode, int, const char*> keys[] = {
        {GameMode::main, 1, "congrats_main_01"},  {GameMode::main, 12, "congrats_main_12"},
        {GameMode::main, 13, "congrats_main_13"}, {GameMode::main, 23, "congrats_main_23"},
        {GameMode::save, 20, "congrats_save_20"}, {GameMode::erase, 14, "congrats_erase_14"}};
    // The key is compared and not the translated text, so the test does not depend on the
    // language.
    for (const auto& [mode, level, key] : keys)
        EXPECT_EQ(congrats->GetCongratsOfLevelInMode(level, mode).strContent, key) << level;
    EXPECT_EQ(Problems(log), std::vector<std::string>{});

    auto* loader = game.engine().scene().FindObjectOfType<BundledObjectLoader>();
    ASSERT_TRUE(loader);
    ContentBundle bundle;
    std::string error;
    // The name comes from the scene's own loader, so the scene and the build have to agree on it
    // for the bundle to open.
    ASSERT_TRUE(bundle.OpenPackaged(loader->bundleName, error)) << error;
    std::size_t templates = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::ContentDir() + "/levels"))
        templates += entry.path().extension() == ".json";
    EXPECT_EQ(bundle.Names().size(), templates) << "the build packs every template of content/levels";
}

TEST(Game, TapToPlayOpensHomeWithTheMenuMusicAndAClick) {
    test::TempDir data;
    test::LogCapture log;
    Game game({data.str(), test::ContentDir()});
    ASSERT_TRUE(game.Boot());
    std::string error;
    // The script answers the consent popup before it taps the screen beneath it. Each tap is
    // followed by a wait, so the screen has time to react before the next step.
    auto replay = Replay::Parse(
        "wait 0.2\nexpect screen ScreenLoad\ntap @Canvas/PopupConsent/MainPanel/BtnNo\nwait 0.2\n"
        "tap @Canvas/ScreenLoad/BtnTapToPlay\nwait 0.3\nexpect screen ScreenHome\n",
        "taps", error);
    ASSERT_TRUE(replay) << error;
    game.SetReplay(std::move(*replay));
    // Run gets 0 in place of a duration and the script sets the pace, with waits of 0.2, 0.2 and
    // 0.3 s. The checks below need the script to have reached ScreenHome.
    ASSERT_TRUE(game.Run(0)) << (log.Errors().empty() ? "" : log.Errors().back());

    AudioManager* audio = AudioManager::Instance();
    // The order matters: audio is tested for null before it is used, and the source before the
    // lines below read from it.
    ASSERT_TRUE(audio && audio->AudioConfig() && audio->musicSource);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_EQ(audio->musicSource->clip.Get(), audio->GetClip(AudioType::BG_MUSIC));
    EXPECT_EQ(log.Count("Play sound fx:UI_CLICK_BUTTON", LogLevel::Info), 2)
        << "the answer, then tap to play";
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
    // One line for the whole run: neither the answer nor the tap may start the music again.
    EXPECT_EQ(log.Count("PlayMusicBG"), 1);
    EXPECT_EQ(Problems(log), std::vector<std::string>{});
}

std::string RunGame(const std::string& args) {
    // The command goes through the shell, so a caller has to quote an argument that is empty or
    // has spaces. The output is thrown away and only the status is kept.
    const std::string command = std::string(LB_TEST_BINARY) + " --headless " + args + " > /dev/null 2>&1";
    // This is the raw status from std::system and not the exit code: on Linux an exit code of 2
    // gives "512". Callers can therefore compare it only with "0".
    return std::to_string(std::system(command.c_str()));
}

TEST(Executable, QuitsCleanlyAndKeepsWhatTheLastRunSaved) {
    test::TempDir data;
    const auto dump = data.path() / "state.json";
    // Both runs use this line, so they share the save folder, and the second dump overwrites the
    // first.
    const std::string common =
        "--data-dir " + (data.path() / "save").string() + " --quit-after 0.2 --dump-state " + dump.string();
    ASSERT_EQ(RunGame(common), "0");
    nlohmann::json state = nlohmann::json::parse(test::ReadFile(dump));
    EXPECT_EQ(state["prefs"][DataKey::CurrentMainLevel], 1) << "quitting saved the progress";

    // Progress made by an earlier run (as it would be left on the device).
    {
        // The store is closed at the end of this scope, before the executable opens the same
        // folder.
        PrefStore prefs((data.path() / "save").string());
        prefs.SetInt(DataKey::Brain, 40);
        prefs.SetInt(DataKey::HighestMainLevel, 12);
    }
    ASSERT_EQ(RunGame(common), "0");
    state = nlohmann::json::parse(test::ReadFile(dump));
    EXPECT_EQ(state["brains"], 40);
    // Only the brains and the highest level 12 were written above, so the run itself has to work
    // out the unlock from that level and store it.
    EXPECT_EQ(state["progress"]["save"]["unlocked"], true);
    EXPECT_EQ(state["prefs"][DataKey::UnLockSgMode], 1);

    // There is no --quit-after here, so the command ends by itself only because the start is
    // refused.
    EXPECT_NE(RunGame("--content-dir /nonexistent"), "0");
}

TEST(Game, TheAdvertSettingsReachTheEnginesServices) {
    test::TempDir data;
    GameOptions options{data.str(), test::ContentDir()};
    options.offline = true;
    std::string error;
    // Only the interstitial rule is named, and the other two kinds keep "always", as the full text
    // below shows.
    ASSERT_TRUE(AdFillRules::Parse("interstitial=every:2", options.ads.fill, error)) << error;
    options.ads.advertSeconds = 2;
    Game game(options);
    // Boot is never called in this test: the constructor alone has to pass the settings on.
    EXPECT_FALSE(game.engine().network().IsReachable());
    EXPECT_EQ(game.engine().ads().options().fill.ToString(),
              "rewarded=always,interstitial=every:2,banner=always");
    EXPECT_FLOAT_EQ(game.engine().ads().options().advertSeconds, 2);
}

test::CommandResult RunGameCapturing(const std::string& args) {
    // Unlike RunGame this keeps the output and gives a decoded exit code. The fixed --quit-after
    // ends the runs whose arguments are accepted.
    return test::RunCommand(std::string(LB_TEST_BINARY) + " --headless --quit-after 0.1 " + args);
}

TEST(Executable, RefusesBadAdvertSettingsWithExitCode2AndSaysWhy) {
    test::TempDir data;
    const std::string dir = "--data-dir " + data.str() + " ";
    struct Bad {
        std::string args, message;
    };
    for (const Bad& bad :
         {Bad{"--ads sometimes", "--ads: unknown rule \"sometimes\": expected always, never"},
          Bad{"--ads every:0", "--ads: \"every:0\": N must be a whole number from 1"},
          Bad{"--ads video=always", "--ads: unknown advert kind \"video\""},
          Bad{"--ad-seconds -3", "--ad-seconds: \"-3\": expected a number of seconds"},
          Bad{"--ad-load-seconds soon", "--ad-load-seconds: \"soon\": expected a number"}}) {
        const test::CommandResult r = RunGameCapturing(dir + bad.args);
        EXPECT_EQ(r.code, 2) << bad.args << "\n" << r.output;
        // The message needs to be only a part of the output, so the entries above can stop before
        // the end of the full text.
        EXPECT_NE(r.output.find(bad.message), std::string::npos) << bad.args << " said: " << r.output;
    }
    // The same options with valid values, plus --offline, must start and end normally, which shows
    // that the refusals above come from the values and not from the options.
    const test::CommandResult ok =
        RunGameCapturing(dir +
                         "--ads rewarded=after:30,interstitial=every:2 --ad-seconds 3 "
                         "--ad-load-seconds 0.5 --offline");
    EXPECT_EQ(ok.code, 0) << ok.output;
}

TEST(Executable, SaysWhatIsWrongWithALevelChoiceOrAContentFolder) {
    // The second folder exists but holds nothing, so that case fails on reading startup.json,
    // while no-such-folder fails earlier, on the folder itself.
    test::TempDir data, empty;
    const std::string dir = "--data-dir " + data.str() + " ";
    struct Bad {
        std::string args, message;
    };
    // The hint repeats the mode that was typed with level 1, so save:0 suggests save:1 and main:-3
    // suggests main:1. The escaped quotes reach the shell as an empty argument. A relative folder
    // is reported as a full path, which matches because the child process inherits the test's
    // working directory.
    for (const Bad& bad :
         {Bad{"--start save:0", "--start: the level must be 1 or more, like save:1"},
          Bad{"--start main:-3", "--start: the level must be 1 or more, like main:1"},
          Bad{"--start save:two", "--start: expected MODE:LEVEL with LEVEL a whole number"},
          Bad{"--start play:1", "--start: expected MODE:LEVEL with MODE main, save or erase"},
          Bad{"--content-dir \"\"", "--content-dir: expected a folder, got an empty path"},
          Bad{"--content-dir " + empty.str(), empty.str() + "/startup.json: cannot read the file"},
          Bad{"--content-dir no-such-folder",
              "--content-dir: no folder at " +
                  (std::filesystem::current_path() / "no-such-folder").string()}}) {
        const test::CommandResult r = RunGameCapturing(dir + bad.args);
        // Here only a code other than 0 is asked for, and the message tells the cases apart.
        EXPECT_NE(r.code, 0) << bad.args;
        EXPECT_NE(r.output.find(bad.message), std::string::npos) << bad.args << " said: " << r.output;
    }
}

}  // namespace
}  // namespace lb
