// Replays: the script format, and the real binary driven headless by one, checked by expect and by the
// colours of its screenshot.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdio>
#include <memory>

#include "app/Game.h"
#include "app/Replay.h"
#include "platform/Engine.h"
#include "platform/store/PrefStore.h"
#include "platform/time/Clock.h"
#include "services/AdsConsent.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Checks replays from three sides: the parser on short texts, the expect comparison on a hand-made
// state, and whole runs, one in this process through Game and the others through the real binary.
// A binary run is judged by its exit code, its output and, in one test, the pixels of its
// screenshot. Where a test starts the binary more than once, the runs share one data folder, so
// what one saves is there for the next.
TEST(ReplayScript, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"wait 1\njump 3\n", "r:2: unknown command \"jump\""},
        {"tap 10\n", "r:1: malformed \"tap 10\": \"10\" is not x,y in canvas units or @Path/To/Object"},
        {"drag 1,2 @A\n", "r:1: malformed \"drag 1,2 @A\": expected 3 arguments"},
        {"# fine\n\nwait -1\n",
         "r:3: malformed \"wait -1\": \"-1\" is not a number of seconds from 0 to 3600"},
        {"expect\n", "r:1: malformed \"expect\": expected 1 or more arguments"},
        // What the reader once took and playing then refused with an exception that ended the game, ran out
        // of memory on, or read as something else.
        {"tap 5,\0\n"s,
         "r:1: malformed \"tap 5,\0\": \"5,\0\" is not x,y in canvas units or @Path/To/Object"s},
        {"wait 1\0x\n"s, "r:1: malformed \"wait 1\0x\": \"1\0x\" is not a number of seconds from 0 to 3600"s},
        {"tap 1e39,5\n",
         "r:1: malformed \"tap 1e39,5\": \"1e39,5\" is not x,y in canvas units or @Path/To/Object"},
        {"frames 99999999999\n",
         "r:1: malformed \"frames 99999999999\": \"99999999999\" is not a whole number of frames from 0 to "
         "216000"},
        {"frames 1e9\n",
         "r:1: malformed \"frames 1e9\": \"1e9\" is not a whole number of frames from 0 to 216000"},
        {"frames 2.5\n",
         "r:1: malformed \"frames 2.5\": \"2.5\" is not a whole number of frames from 0 to 216000"},
        {"drag 1,2 3,4 100000000\n",
         "r:1: malformed \"drag 1,2 3,4 100000000\": \"100000000\" is not a number of seconds from 0 to "
         "3600"},
        {"pinch 1,2 10 1e400 1\n",
         "r:1: malformed \"pinch 1,2 10 1e400 1\": \"1e400\" is not a distance from 0 to 1000000 canvas "
         "units"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, "r", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto ok = Replay::Parse(
        "# comment\ntap 540,960  # trailing\ndrag @A/B 1,2 0.5\nexpect text @T \"two words\"\n", "r", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->commands().size(), 3u);
    // The arguments leave out the command word, so text, @T and the quoted words are 0, 1 and 2;
    // the quotes join two words into one argument and are dropped.
    EXPECT_EQ(ok->commands()[2].args[2], "two words");
    EXPECT_EQ(ok->commands()[1].line, 3);
    EXPECT_EQ(ok->commands()[0].targets[0].point, (Vec2{540, 960}));
    EXPECT_EQ(ok->commands()[1].targets[0].path, "A/B");
    EXPECT_EQ(ok->commands()[1].numbers, std::vector<double>{0.5});
}

TEST(ReplayRun, EveryCommandRunsToItsEndAFinalWaitIncluded) {
    test::TempDir data;
    test::LogCapture quiet;
    GameOptions options;
    options.dataDir = data.str();
    options.contentDir = test::ContentDir();
    Game game(options);
    ASSERT_TRUE(game.Boot());
    std::string error;
    auto replay = Replay::Parse("frames 6\nwait 3\n", "final-wait", error);
    ASSERT_TRUE(replay) << error;
    game.SetReplay(std::move(*replay));
    // The 0 does not end the run at once: the clock must have passed 3 s afterwards, so the replay
    // decides the length.
    ASSERT_TRUE(game.Run(0));
    // Six frames of 1/60 s are 0.1 s, and 3 s more make 3.1; the 1e-4 absorbs rounding. A run that
    // ended on reaching the last command would stop near 0.1.
    EXPECT_GE(game.engine().clock().UnscaledTime(), 3.1 - 1e-4) << "six frames, then three seconds";
    EXPECT_LT(game.engine().clock().UnscaledTime(), 3.2);
}

TEST(ReplayScript, ExpectComparesTheStateAndSaysWhatItFound) {
    // In nlohmann's initialiser lists, a list made up of pairs that start with a string becomes an
    // object and other lists an array. So popups is the array ["PopupResult"], while prefs, with
    // its extra braces, is an object.
    const nlohmann::json state = {
        {"brains", 10},
        {"popups", {"PopupResult"}},
        {"progress", {{"main", {{"highest", 2}, {"current", 3}, {"unlocked", true}}}}},
        {"prefs", {{"Brain", 10}}}};
    test::LogCapture quiet;
    Engine engine(EngineOptions{});
    struct Case {
        std::vector<std::string> args;
        std::string found;  // empty: the check holds
    };
    // A key the state lacks gives "nothing", so pref Missing does not pass as 0. An object that
    // does not exist counts as not active, so active @Nowhere false holds.
    const Case cases[] = {
        {{"brains", "10"}, ""},
        {{"brains", "11"}, "10"},
        {{"highest", "main", "2"}, ""},
        {{"unlocked", "main", "true"}, ""},
        {{"current", "save", "1"}, "no mode \"save\""},
        {{"popup", "PopupResult"}, ""},
        {{"no-popup", "PopupResult"}, "[\"PopupResult\"]"},
        {{"pref", "Brain", "10"}, ""},
        {{"pref", "Missing", "0"}, "nothing"},
        {{"screen", "ScreenGame"}, "nothing"},
        {{"active", "@Nowhere", "false"}, ""},
        {{"colour", "red"}, "an unknown check"},
    };
    for (const Case& c : cases) EXPECT_EQ(Replay::Expect(c.args, state, engine), c.found) << c.args[0];
}

test::CommandResult Lightbulb(const std::string& args) {
    return test::RunCommand(std::string(LB_TEST_BINARY) + " --headless " + args);
}

/// The colour at window pixel (x, y) of a PNG.
std::array<int, 3> PixelAt(const std::string& png, int x, int y) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(IMG_Load(png.c_str()), SDL_FreeSurface);
    // No channel can be -1, so an unreadable image fails equality and greater-than checks. A
    // less-than check alone would let it through; pair it with one of those.
    if (!raw) return {-1, -1, -1};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // Rows are pitch bytes apart, which may be more than width times 4. Pixel (10, 10) starts at
    // 10 * pitch + 40, its bytes in the order red, green, blue, alpha.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

TEST(ReplayRun, TheStartIsCheckedAndItsScreenshotShowsTheHomeScreen) {
    test::TempDir dir;
    const std::string shot = (dir.path() / "end.png").string();
    // The pixel positions below belong to this window size, half the 1080x1920 canvas each way:
    // (270, 60) is canvas point (540, 120).
    const test::CommandResult r =
        Lightbulb("--data-dir " + dir.str() + " --size 540x960 --replay " + std::string(LB_TEST_REPLAY_DIR) +
                  "/shell-start.replay --screenshot " + shot);
    ASSERT_EQ(r.code, 0) << r.output;
    // Known spots of the home screen: the sky, the bulb, the orange main campaign card.
    EXPECT_EQ(PixelAt(shot, 10, 10), (std::array<int, 3>{0x4F, 0x86, 0xE8}));
    const auto bulb = PixelAt(shot, 270, 60);
    EXPECT_GT(bulb[0], 200);
    EXPECT_LT(bulb[2], 120) << "yellow";
    const auto card = PixelAt(shot, 480, 400);
    EXPECT_GT(card[0], 200);
    EXPECT_LT(card[2], 100) << "orange";
}

TEST(ReplayRun, XYTargetsAreReadOnThePortraitAreaInTheMiddleOfAWideWindow) {
    test::TempDir dir;
    const auto script = dir.path() / "wide.replay";
    // Tap to play sits 520 units below the middle of the 1080x1920 area. The advert question is answered.
    PrefStore(dir.str()).SetInt(AdsConsent::PREF_ADS_PERSONALISED, 0);
    test::WriteFile(script, "wait 0.3\ntap 540,1480\nwait 0.3\nexpect screen ScreenHome\n");
    // The same tap must hit at each size. At 1000x700 the scale is min(1000/1080, 700/1920), about
    // 0.365, so the play area is 394 pixels wide with 303 to its left, and 540,1480 falls near
    // pixel 500,540.
    for (const char* size : {"540x960", "1000x700", "960x540"}) {
        const test::CommandResult r =
            Lightbulb("--data-dir " + dir.str() + " --size " + size + " --replay " + script.string());
        EXPECT_EQ(r.code, 0) << size << ": " << r.output;
    }
}

TEST(ReplayRun, AWholeGameIsPlayedQuitAndStartedAgainWithEverythingAsLeft) {
    // The test level fills every slot of every mode; the two sessions share one data folder.
    test::TempDir dir;
    const std::string common = "--data-dir " + dir.str() + " --overlay-dir " + LB_TEST_CONTENT_OVERLAY +
                               " --size 540x960 --replay " + std::string(LB_TEST_REPLAY_DIR);
    // Must run first: the second session starts from what this one leaves in the folder.
    const test::CommandResult first = Lightbulb(common + "/whole-game-1.replay");
    ASSERT_EQ(first.code, 0) << first.output;
    const test::CommandResult second = Lightbulb(common + "/whole-game-2.replay");
    EXPECT_EQ(second.code, 0) << second.output;
}

TEST(ReplayRun, TheEraseModeIsPlayedFromHomeThroughEveryLevelEachWinOpeningTheNext) {
    test::TempDir dir;
    const test::CommandResult r =
        Lightbulb("--data-dir " + dir.str() + " --ads never --size 540x960 --replay " +
                  std::string(LB_TEST_REPLAY_DIR) + "/erase-mode.replay");
    // Shows at most the last 2000 characters. The size test keeps the unsigned subtraction from
    // wrapping: 1500 characters start at 0, 2500 at 500.
    EXPECT_EQ(r.code, 0) << r.output.substr(r.output.size() > 2000 ? r.output.size() - 2000 : 0);
}

TEST(ReplayRun, StartGoesStraightIntoALevelWithHomeAndTheGridBehindIt) {
    test::TempDir dir;
    const auto script = dir.path() / "start.replay";
    // The popup is answered first; the Escapes then lead from the level to the grid, still in mode
    // save, and from there home.
    test::WriteFile(
        script,
        // A first start asks the advert question over the level too.
        "wait 1.2\nexpect screen ScreenGame\nexpect mode save\nexpect level 3\nexpect current save 3\n"
        "expect popup PopupConsent\ntap @Canvas/PopupConsent/MainPanel/BtnNo\nwait 0.3\n"
        "key Escape\nwait 0.3\nexpect screen ScreenSelectLevel\nexpect mode save\n"
        "key Escape\nwait 0.3\nexpect screen ScreenHome\n");
    const std::string common = "--data-dir " + dir.str() + " --overlay-dir " + LB_TEST_CONTENT_OVERLAY;
    const test::CommandResult r = Lightbulb(common + " --start save:3 --replay " + script.string());
    EXPECT_EQ(r.code, 0) << r.output;
    for (const char* bad : {"main", "main:0", "main:x", "play:1", "erase:", "main:3:4"}) {
        // Should a bad value be accepted, --quit-after ends the run soon and the exit code check
        // reports it.
        const test::CommandResult refused = Lightbulb(common + " --quit-after 0.1 --start " + bad);
        EXPECT_NE(refused.code, 0) << bad;
        // main:0 has the right form but a level out of range, so it gets its own message; the
        // others are told the form.
        const char* says = std::string(bad) == "main:0" ? "the level must be 1 or more" : "MODE:LEVEL";
        EXPECT_NE(refused.output.find(says), std::string::npos) << bad << ": " << refused.output;
    }
}

TEST(ReplayRun, AFailedExpectExitsWithTheLineTheExpectedAndTheActualValue) {
    test::TempDir dir;
    const auto script = dir.path() / "fail.replay";
    test::WriteFile(script,
                    "wait 0.1\n# the home screen waits behind the loading screen\nexpect active "
                    "@Canvas/ScreenHome true\n");
    const test::CommandResult r = Lightbulb("--data-dir " + dir.str() + " --replay " + script.string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("fail.replay:3: expect active @Canvas/ScreenHome true: got false"),
              std::string::npos)
        << r.output;
}

TEST(ReplayRun, ATargetThatIsNotOnScreenFailsTheReplay) {
    test::TempDir dir;
    const auto script = dir.path() / "missing.replay";
    // The target is well formed, so the script parses; the failure comes when the tap is played
    // and finds no such object.
    test::WriteFile(script, "tap @Canvas/NoSuchButton\n");
    const test::CommandResult r = Lightbulb("--data-dir " + dir.str() + " --replay " + script.string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("missing.replay:1: tap @Canvas/NoSuchButton: no such target on screen"),
              std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace lb
