// lightbulb in the browser: the game on the page's canvas, its frames run by the browser, its progress in
// IndexedDB. The page (web/index.html) calls the functions exported here.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/DirectStart.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "platform/Engine.h"
#include "platform/device/Lifecycle.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/web/WebStorage.h"

namespace {

// The packaged files (scripts/web-stage.sh) and the lasting saves folder.
constexpr const char* kContentDir = "/game/content";
constexpr const char* kPackagedDir = "/game/data";
constexpr const char* kSavesDir = "/saves";

lb::Game* game = nullptr;

// clang-format off
EM_JS(char*, lb_page_parameter, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});
// clang-format on

/// A parameter of the page's address ("?start=main:3"); empty when it has none.
std::string PageParameter(const char* name) {
    char* value = lb_page_parameter(name);
    std::string out = value;
    std::free(value);
    return out;
}

double lastFrameMs = 0;

void Frame() {
    const double now = emscripten_get_now();
    // As on the desktop: the wall clock, with a stall counted as a tenth of a second at most.
    const float seconds = std::min(0.1f, float((now - lastFrameMs) / 1000.0));
    lastFrameMs = now;
    if (!game->Tick(seconds)) {
        emscripten_cancel_main_loop();
        game->engine().Quit();  // the data objects save themselves on quit
    }
}

void Start() {
    lb::GameOptions options;
    options.headless = false;
    options.contentDir = kContentDir;
    options.packagedDir = kPackagedDir;
    options.dataDir = kSavesDir;
    // "?start=main:3" opens a level at once, as --start does on the desktop.
    options.start = PageParameter("start");
    if (!options.start.empty()) {
        std::string error;
        if (!lb::ParseLevelChoice(options.start, &error)) {
            lb::Log::Error("start=", options.start, ": ", error);
            options.start.clear();
        }
    }
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    options.width = std::clamp(int(cssWidth), 64, 8192);
    options.height = std::clamp(int(cssHeight), 64, 8192);
    game = new lb::Game(options);  // lives as long as the page
    if (!game->Boot()) {
        EM_ASM(if (Module.lbFailed) Module.lbFailed(););
        return;
    }
    lastFrameMs = emscripten_get_now();
    EM_ASM(if (Module.lbStarted) Module.lbStarted(););
    emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

extern "C" {

/// The state dump of the automation notes, as JSON text ("null" before the game has started).
EMSCRIPTEN_KEEPALIVE const char* lb_web_state() {
    static std::string text;
    text = game ? game->DumpState().dump() : "null";
    return text.c_str();
}

/// Where a replay target ("@Canvas/ScreenHome/BtnPlay" or "540,960") is on the canvas, in the canvas's
/// pixels from the top left, as "x,y"; empty when it is not on screen. Tests touch it there.
EMSCRIPTEN_KEEPALIVE const char* lb_web_locate(const char* target) {
    static std::string text;
    text.clear();
    std::string error;
    const auto probe = lb::Replay::Parse(std::string("tap ") + target, "locate", error);
    if (!game || !probe || probe->commands().empty()) return text.c_str();
    if (const auto p = lb::Replay::TargetPixel(probe->commands()[0].targets[0], game->engine()))
        text = std::to_string(p->x) + "," + std::to_string(p->y);
    return text.c_str();
}

/// Checks a replay's `expect` line against the live game: empty when it holds, else what was found (or
/// why the line cannot be read).
EMSCRIPTEN_KEEPALIVE const char* lb_web_expect(const char* line) {
    static std::string text;
    std::string error;
    const auto probe = lb::Replay::Parse(line, "expect", error);
    if (!game) {
        text = "the game has not started";
    } else if (!probe || probe->commands().size() != 1 || probe->commands()[0].verb != "expect") {
        text = error.empty() ? "not one expect line" : error;
    } else {
        text = lb::Replay::Expect(probe->commands()[0].args, game->DumpState(), game->engine());
    }
    return text.c_str();
}

/// The phone's back key (the page sends the browser's back gesture here).
EMSCRIPTEN_KEEPALIVE void lb_web_back() {
    if (game) game->engine().input().Push({lb::InputEvent::Kind::Key, 0, {}, "Back"});
}

/// The page was hidden (1) or shown again (0): the game pauses and saves as an app sent to the
/// background does, and the saves are copied to IndexedDB before the browser may stop the page.
EMSCRIPTEN_KEEPALIVE void lb_web_hidden(int hidden) {
    if (!game) return;
    game->engine().lifecycle().PostPause(hidden != 0);
    if (hidden) {
        game->engine().prefs().Save();
        lb::SyncWebSaves();
    }
}
}

int main() {
    lb::MountWebSaves(kSavesDir, Start);
    return 0;
}
