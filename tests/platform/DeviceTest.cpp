// Device services: lifecycle notifications from SDL events, the date-time text form, store addresses,
// vibrations, and where the game finds its folders.
#include <gtest/gtest.h>

#include "platform/device/AppStore.h"
#include "platform/device/DateTime.h"
#include "platform/device/Haptics.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/Paths.h"
#include "platform/device/SdlLifecycle.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Checks device services by feeding them plain values and reading back what they record, log or
// return. Hand-made SDL events go through PostLifecycleEvent to the listeners of a Lifecycle,
// while AppStore and Haptics keep lists of the requests made to them. The folder tests work on
// real temporary directories. The last one also changes environment variables, which the whole
// process shares, so it must put HOME back before it ends.
TEST(Lifecycle, SdlEventsBecomePauseFocusAndQuitSentOncePerChange) {
    Lifecycle lifecycle;
    std::vector<std::string> seen;
    lifecycle.onPause.Add(
        Action<bool>::Bind(nullptr, [&](bool p) { seen.push_back(p ? "pause" : "resume"); }));
    lifecycle.onFocus.Add(Action<bool>::Bind(nullptr, [&](bool f) { seen.push_back(f ? "focus" : "blur"); }));
    lifecycle.onQuit.Add(Action<>::Bind(nullptr, [&] { seen.push_back("quit"); }));

    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // SDL reports focus changes as one window event type, with the kind of change in a second
    // field.
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    const SDL_Event events[] = {app(SDL_APP_WILLENTERBACKGROUND),
                                app(SDL_APP_WILLENTERBACKGROUND),
                                app(SDL_APP_DIDENTERFOREGROUND),
                                window(SDL_WINDOWEVENT_FOCUS_LOST),
                                window(SDL_WINDOWEVENT_FOCUS_GAINED),
                                window(SDL_WINDOWEVENT_MOVED),
                                app(SDL_QUIT),
                                app(SDL_APP_TERMINATING)};
    int handled = 0;
    for (const SDL_Event& e : events) handled += PostLifecycleEvent(lifecycle, e);
    // Only the window move is not handled. The repeated background event and the terminating event
    // count as handled although they send nothing new.
    EXPECT_EQ(handled, 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "blur", "focus", "quit"}));
}

TEST(DateTime, TextRoundTripAndRefusals) {
    // The one-digit month and second show that the text pads with zeros.
    const DateTime d{2026, 2, 28, 23, 59, 7};
    EXPECT_EQ(d.ToString(), "2026-02-28 23:59:07");
    EXPECT_EQ(DateTime::Parse(d.ToString()), d);
    // In turn: nothing at all, a 29 February in a common year, month 13, another date layout, a
    // character too many at the end, and hour 24.
    for (const char* bad : {"", "2026-02-29 00:00:00", "2026-13-01 00:00:00", "12/23/2026 4:41:35 AM",
                            "2026-01-01 00:00:00x", "2026-01-01 24:00:00"}) {
        std::string error;
        EXPECT_FALSE(DateTime::Parse(bad, &error)) << bad;
        // The message must quote the refused text, which for the empty one means a bare pair of
        // quotes.
        EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
    }
    // 28 February to 1 March passes the 29th in 2024, so 2 days; a common year would give 1.
    EXPECT_EQ(DateTime({2024, 3, 1}).DayNumber() - DateTime({2024, 2, 28}).DayNumber(), 2) << "leap year";
    // The earlier date has the larger month, day and time, so the year has to be compared first.
    EXPECT_LT(DateTime({2020, 12, 31, 23, 59, 59}), DateTime({2021, 1, 1}));
}

TEST(AppStore, OnlyStorePagesAndPlainHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // A store id may hold letters, digits, dots and underscores, but must not be empty or be
    // followed by further parameters. A web address needs https and something after it, with no
    // space or quote inside. Other schemes are refused.
    const Case cases[] = {
        {"market://details?id=com.lightbulb.brainteaser", true},
        {"market://details?id=com.example_game.v2", true},
        {"https://example.com/privacy?lang=en", true},
        {"market://details?id=", false},
        {"market://details?id=com.x;rm -rf ~", false},
        {"market://details?id=com.x&referrer=y", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"quoted\"", false},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    test::LogCapture log;
    AppStore store;  // never opens in the system here: it only records
    int refused = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(store.OpenURL(c.url), c.opened) << c.url;
        refused += !c.opened;
    }
    ASSERT_EQ(store.opened().size(), 3u);
    EXPECT_EQ(store.opened()[0], "market://details?id=com.lightbulb.brainteaser");
    // Each refusal logs exactly one error: 10 of the 13 rows here. Accepted addresses log none.
    EXPECT_EQ(int(log.Errors().size()), refused);
}

TEST(Haptics, WithoutADeviceVibrationsAreRecordedAndTheLogSaysSoOnce) {
    test::LogCapture log;
    Haptics haptics;  // uses no device here, as in headless runs
    EXPECT_FALSE(haptics.HasDevice());
    haptics.Vibrate(0.6f, 120);
    haptics.Vibrate(3.0f, 40);
    // Asked again because the first vibration could have changed the answer.
    EXPECT_FALSE(haptics.HasDevice());
    ASSERT_EQ(haptics.asked().size(), 2u);
    EXPECT_EQ(haptics.asked()[0].milliseconds, 120);
    EXPECT_FLOAT_EQ(haptics.asked()[1].strength, 1.0f) << "strength is clamped";
    // Two requests give one line of information and no error: running without a device is a normal
    // state.
    EXPECT_EQ(log.Count("Vibration: ", LogLevel::Info), 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST(Paths, TheGameFolderBesideTheProgramComesFirstThenTheInstalledOne) {
    // An install: bin/lightbulb with share/lightbulb/{content,data}; a build folder has them beside it.
    test::TempDir root;
    const std::filesystem::path bin = root.path() / "bin", shared = root.path() / "share" / "lightbulb";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(shared / "content");
    std::filesystem::create_directories(shared / "data");
    const std::filesystem::path up = "../share/lightbulb";
    // The plain join would be bin/../share/lightbulb/content, so the result must have its ".."
    // resolved to match.
    EXPECT_EQ(GameFolder(bin, up, "content"), (shared / "content").string()) << "installed, normalised";
    // Joining with an empty name adds the trailing slash.
    EXPECT_EQ(GameFolder(bin / "", up, "data"), (shared / "data").string()) << "SDL's path ends in a slash";

    test::WriteFile(bin / "data", "not a folder");
    // Now bin holds a folder "content" and a plain file "data". The first is taken at once, the
    // second is passed over for the installed folder.
    std::filesystem::create_directories(bin / "content");
    EXPECT_EQ(GameFolder(bin, up, "content"), (bin / "content").string()) << "a build folder's own wins";
    EXPECT_EQ(GameFolder(bin, up, "data"), (shared / "data").string()) << "a file of the name is no folder";
    // Found in neither place, the folder comes back as an empty string.
    EXPECT_EQ(GameFolder(bin, up, "fonts"), "");
}

TEST(Paths, AnEmptyOrRelativeXdgDataHomeIsTakenAsUnset) {
    // SDL builds the saves folder from XDG_DATA_HOME when it is set, even to "" or a relative path.
    test::TempDir home;
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Whatever folder the call makes now lands in the temporary home and not in the user's own.
    setenv("HOME", home.path().c_str(), 1);
    for (const char* xdg : {"", "relative/share"}) {
        setenv("XDG_DATA_HOME", xdg, 1);
        const std::string dir = DefaultDataDir();
        // rfind from position 0 tests for a prefix. The empty last part adds a slash, so a sibling
        // such as "share2" would not match.
        EXPECT_EQ(dir.rfind((home.path() / ".local" / "share" / "").string(), 0), 0u)
            << '"' << xdg << "\" -> " << dir;
        // The home is new, so the call itself must have created the folder.
        EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
    }
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace lb
