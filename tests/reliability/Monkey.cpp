// The monkey: seeded random taps, drags, holds, pinches, waits and back keys, played through the replay
// runner on the real game, headless, from the loading screen and from every shipped level. It fails on a
// crash, a sanitizer report, an exception in a timed task, a hang (no progress for a minute), or a stuck
// screen: after the monkey, closing any advert and pressing back (the result popup's next, the loading
// screen's tap to play: the only ways on from those) must reach the home screen.
//
//   monkey [--start main:7|loading] [--events N] [--seed S]     one run, in this process
//   monkey --all [--events N] [--seeds K] [--jobs J]           every start, K seeds each, J at a time
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Child.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "core/DataManager.h"
#include "core/LevelConfig.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdService.h"
#include "platform/store/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace lb::test {
namespace {
namespace fs = std::filesystem;

struct Run {
    std::string start;  // "main:7", or "loading"
    unsigned seed = 1;
    int events = 400;
};

/// Everything a finger can do something to: buttons and the objects that take pointer events.
std::vector<GameObject*> Touchable(const Scene& scene) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> open;
    for (const auto& root : scene.roots()) open.push_back(root.get());
    while (!open.empty()) {
        GameObject* g = open.back();
        open.pop_back();
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->components())
            if (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<IBeginDragHandler*>(c.get()) ||
                dynamic_cast<IPointerClickHandler*>(c.get())) {
                out.push_back(g);
                break;
            }
        for (std::size_t i = 0; i < g->childCount(); ++i) open.push_back(g->child(i));
    }
    return out;
}

class Monkey {
public:
    Monkey(Game& game, unsigned seed) : game_(game), rng_(seed) {}

    /// The next random command, as a replay line.
    std::string Next() {
        const int kind = Pick(100);
        if (kind < 30) return "tap " + Target();
        if (kind < 50) return "drag " + Target() + " " + Target() + " " + Seconds(0.05, 0.5);
        if (kind < 60) return "hold " + Target() + " " + Seconds(0.1, 1.3);
        if (kind < 65)
            return "pinch " + Target() + " " + Number(50, 900) + " " + Number(50, 900) + " " +
                   Seconds(0.1, 0.6);
        if (kind < 85) return "wait " + (Pick(20) == 0 ? Seconds(1, 4) : Seconds(0, 0.3));
        if (kind < 90) return "frames " + std::to_string(1 + Pick(5));
        return Pick(2) ? "key Escape" : "key Back";
    }

private:
    int Pick(int n) { return int(rng_() % unsigned(n)); }
    std::string Number(double lo, double hi) {
        return std::to_string(int(std::uniform_real_distribution<double>(lo, hi)(rng_)));
    }
    std::string Seconds(double lo, double hi) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", std::uniform_real_distribution<double>(lo, hi)(rng_));
        return text;
    }
    /// Half of the time an object a finger can use, else any point of the canvas (a little beyond it too).
    std::string Target() {
        if (Pick(2)) {
            const std::vector<GameObject*> touchable = Touchable(game_.engine().scene());
            if (!touchable.empty()) {
                GameObject* g = touchable[std::size_t(Pick(int(touchable.size())))];
                const std::string path = g->Path();
                if (path.find('"') == std::string::npos && game_.engine().scene().Find(path) == g)
                    return "\"@" + path + "\"";
            }
        }
        return Number(-20, 1100) + "," + Number(-20, 1940);
    }

    Game& game_;
    std::mt19937 rng_;
};

/// Plays one replay text to its end; false (with the reason) when it failed.
bool Play(Game& game, const std::string& text, std::string& why) {
    auto replay = Replay::Parse(text, "monkey", why);
    if (!replay) return false;
    game.SetReplay(std::move(*replay));
    if (game.Run(0)) return true;
    why = game.replay()->failure();
    return false;
}

/// Closes adverts and presses back until the home screen shows; the reason when it never does.
std::string GoHome(Game& game) {
    std::string state, why;
    for (int step = 0; step < 40; ++step) {
        AdService& ads = game.engine().ads();
        if (ads.IsShowing()) {
            if (!Play(game, ads.countdown() > 0 ? "wait 0.5" : "tap @AdvertPanel/Close\nwait 0.5", why))
                return "closing the advert: " + why;
            continue;
        }
        const nlohmann::json s = game.DumpState();
        const auto& popups = s["popups"];
        state = "screen " + s["screen"].dump() + ", popups " + popups.dump();
        const auto open = [&](const char* name) {
            return std::find(popups.begin(), popups.end(), name) != popups.end();
        };
        std::string action = "key Escape\nwait 1";
        if (s["screen"] == "ScreenHome" && popups.empty()) return {};
        if (open("PopupConsent"))  // back leaves the first start's advert question open: answer it
            action = "tap @Canvas/PopupConsent/MainPanel/BtnNo\nwait 0.6";
        else if (open("PopupResult"))
            action = "tap @Canvas/PopupResult/MainPanel/BtnNext\nwait 1.5";
        else if (s["screen"] == "ScreenLoad")
            action = "tap @Canvas/ScreenLoad/BtnTapToPlay\nwait 0.6";
        if (!Play(game, action, why)) return "on " + state + ": " + why;
    }
    return "stuck: back never reached home (" + state + ")";
}

/// One monkey run in this process; sends 'H' with each event and 'R' with the result (empty: home reached).
int RunMonkey(const Run& run, ChildChannel* channel) {
    auto send = [&](char kind, const std::string& text) {
        if (channel) channel->Send(kind, text);
    };
    std::string exceptions;
    const int listener = Log::AddListener([&](LogLevel, std::string_view line) {
        if (line.find("[Exception]") != std::string_view::npos && exceptions.empty()) exceptions = line;
    });
    Log::SetEchoToStderr(false);
    const fs::path data = fs::temp_directory_path() / ("lightbulb-monkey-" + std::to_string(getpid()));
    fs::remove_all(data);

    std::mt19937 setup(run.seed);
    GameOptions options;
    options.dataDir = data.string();
    options.contentDir = LB_CONTENT_DIR;
    options.packagedDir = LB_PACKAGED_DIR;
    options.start = run.start == "loading" ? "" : run.start;
    options.seed = run.seed;
    options.ads.advertSeconds = 2;
    const char* fills[] = {"always", "never", "every:2"};  // adverts that come, that never come, and both
    std::string error;
    AdFillRules::Parse(fills[setup() % 3], options.ads.fill, error);
    std::string result;
    {
        Game game(options);
        if (!game.Boot()) {
            send('R', "the game did not start");
            return 1;
        }
        Monkey monkey(game, run.seed * 2654435761u + 1);
        std::set<std::string> seen;  // the screens and popups the monkey got to
        for (int e = 0; e < run.events && result.empty(); ++e) {
            const std::string command = monkey.Next();
            send('H', std::to_string(e) + ": " + command);
            std::string why;
            if (!Play(game, command, why))
                result = "event " + std::to_string(e) + " (" + command + "): " + why;
            if (!exceptions.empty())
                result = "event " + std::to_string(e) + " (" + command + "): " + exceptions;
            if (!channel) {
                const nlohmann::json s = game.DumpState();
                seen.insert(s["screen"].is_string() ? s["screen"].get<std::string>() : "none");
                for (const auto& p : s["popups"]) seen.insert(p.get<std::string>());
                if (game.engine().ads().IsShowing()) seen.insert("advert");
                if (s["levelWon"] == true) seen.insert("a win");
            }
        }
        if (!channel) {
            std::string list;
            for (const std::string& s : seen) list += (list.empty() ? "" : ", ") + s;
            std::printf("monkey %s seed %u: %d events, got to %s\n", run.start.c_str(), run.seed, run.events,
                        list.c_str());
        }
        if (result.empty()) result = GoHome(game);
        if (result.empty() && !exceptions.empty()) result = "going home: " + exceptions;
    }
    Log::RemoveListener(listener);
    std::error_code ec;
    fs::remove_all(data, ec);
    send('R', result);
    if (!channel && !result.empty())
        std::fprintf(stderr, "monkey %s seed %u: %s\n", run.start.c_str(), run.seed, result.c_str());
    return result.empty() ? 0 : 1;
}

/// "loading" and every level of the shipped catalogue.
std::vector<std::string> Starts() {
    std::vector<std::string> starts{"loading"};
    const auto doc = nlohmann::json::parse(
        ReadWholeFile((fs::path(LB_CONTENT_DIR) / "config/LevelConfig.json").string()).value_or(""), nullptr,
        false);
    for (const char* list : {"configList", "sg_configList"}) {
        if (!doc.contains(list)) continue;
        for (const auto& record : doc[list])
            starts.push_back(std::string(list[0] == 's' ? "save:" : "main:") +
                             std::to_string(record.value("level", 0)));
    }
    return starts;
}

int Main(int argc, char** argv) {
    Run one{"loading"};
    bool all = false;
    int seeds = 1, jobs = std::max(1, std::min(8, int(sysconf(_SC_NPROCESSORS_ONLN)) / 2));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--all")
            all = true;
        else if (arg == "--start")
            one.start = value, ++i;
        else if (arg == "--events")
            one.events = std::atoi(value), ++i;
        else if (arg == "--seed")
            one.seed = unsigned(std::atoi(value)), ++i;
        else if (arg == "--seeds")
            seeds = std::max(1, std::atoi(value)), ++i;
        else if (arg == "--jobs")
            jobs = std::max(1, std::atoi(value)), ++i;
    }
    std::signal(SIGPIPE, SIG_IGN);
    if (!all) return RunMonkey(one, nullptr);

    std::deque<Run> todo;
    for (int s = 0; s < seeds; ++s)
        for (const std::string& start : Starts()) todo.push_back({start, one.seed + unsigned(s), one.events});
    const std::size_t runs = todo.size();
    struct Running {
        Run run;
        std::unique_ptr<Child> child;
        std::deque<std::string> last;  // the latest events, to show with a failure
        std::chrono::steady_clock::time_point heard;
        std::string result;
        bool reported = false;
    };
    std::vector<Running> running;
    const auto started = std::chrono::steady_clock::now();
    long long events = 0;
    int failures = 0;
    constexpr double kHang = 60;
    while (!todo.empty() || !running.empty()) {
        while (!todo.empty() && int(running.size()) < jobs) {
            Run r = todo.front();
            todo.pop_front();
            running.push_back({r,
                               std::make_unique<Child>([r](ChildChannel& c) { return RunMonkey(r, &c); }),
                               {},
                               std::chrono::steady_clock::now(),
                               {},
                               false});
        }
        bool heard = false;
        for (auto it = running.begin(); it != running.end();) {
            // What the child has sent so far, so that it never waits on a full pipe.
            bool timedOut = false;
            const auto now = std::chrono::steady_clock::now();
            while (auto m = it->child->Next(0, &timedOut)) {
                heard = true;
                it->heard = now;
                if (m->kind == 'H') {
                    ++events;
                    it->last.push_back(m->bytes);
                    if (it->last.size() > 8) it->last.pop_front();
                } else if (m->kind == 'R') {
                    it->result = m->bytes;
                    it->reported = true;
                }
            }
            const bool hung = timedOut && std::chrono::duration<double>(now - it->heard).count() > kHang;
            if (timedOut && !hung) {
                ++it;
                continue;
            }
            if (hung) it->child->Kill();
            const std::string end = it->child->Wait();
            std::string why = hung                                  ? "hang: no progress for a minute"
                              : it->reported && !it->result.empty() ? it->result
                              : !end.empty()                        ? "ended with " + end  // a crash
                              : !it->reported                       ? "ended without a result"
                                                                    : "";
            if (!why.empty()) {
                ++failures;
                std::fprintf(stderr, "monkey %s seed %u: %s\n  last events:\n", it->run.start.c_str(),
                             it->run.seed, why.c_str());
                for (const std::string& e : it->last) std::fprintf(stderr, "    %s\n", e.c_str());
                std::fprintf(stderr, "  again: monkey --start %s --seed %u --events %d\n",
                             it->run.start.c_str(), it->run.seed, it->run.events);
            }
            it = running.erase(it);
        }
        if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("monkey: %lld events in %zu runs (%zu starts, %d seeds each), %d failures, %.1f s\n", events,
                runs, runs / std::size_t(seeds), seeds, failures, seconds);
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace lb::test

int main(int argc, char** argv) {
    return lb::test::Main(argc, argv);
}
