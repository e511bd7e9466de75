// The kill test: the game plays its solution replays (and a tip and a skip bought with brains) headless, and
// is killed with SIGKILL right after one of its saves or at a seeded random moment. After every kill the
// save must load without a complaint, be exactly the last save the game completed (or, for a kill at any
// moment, the one it was completing), and hold whole events only: brains never paid without the pass they
// pay for, nor spent without what they buy. The game then plays the replay again to its end on that save,
// and must end exactly where one clean run ends: a reward is never paid twice.
//
//   kill_test [--kills N] [--seed S] [--jobs J]
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Child.h"
#include "app/DirectStart.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "core/DataKey.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/PrefStore.h"
#include "services/AdsConsent.h"

namespace lb::test {
namespace {
namespace fs = std::filesystem;

struct Scenario {
    std::string name;
    std::string start;  // "main:1"
    int level = 0;
    /// The store key of the highest level passed in the scenario's mode.
    const char* highestKey = DataKey::HighestMainLevel;
    std::string replay;  // the script
    int brains = 0;      // at the start
    int tipPrice = 0;    // the replay buys the level's tip first
    int skipPrice = 0;   // the replay buys the skip
    bool rerun = true;   // played again on any of its saves, it ends where one clean run ends

    /// The store file it starts from: a player past the first start's advert question, with `brains`.
    std::string StartFile() const {
        std::string ints = std::string("\"") + AdsConsent::PREF_ADS_PERSONALISED + "\": 0";
        if (brains != 0) ints += R"(, "Brain": )" + std::to_string(brains);
        return R"({"format": "lightbulb-prefs", "version": 1, "ints": {)" + ints + "}}";
    }
};

std::string Text(const fs::path& file) {
    return ReadWholeFile(file.string()).value_or("");
}

std::vector<Scenario> Scenarios() {
    std::vector<Scenario> out;
    const fs::path solutions = fs::path(LB_CONTENT_DIR) / "solutions";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(solutions))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string stem = file.stem().string();  // "main-07-wrong"
        const auto choice =
            ParseLevelChoice(stem.substr(0, stem.find('-')) + ":" + stem.substr(stem.find('-') + 1, 2));
        if (!choice) continue;
        Scenario s;
        s.name = file.filename().string();
        s.start = GameModeName(choice->mode) + ":" + std::to_string(choice->level);
        s.level = choice->level;
        if (choice->mode == GameMode::save) s.highestKey = DataKey::HighestSgLevel;
        if (choice->mode == GameMode::erase) s.highestKey = DataKey::HighestEraseLevel;
        s.replay = Text(file);
        out.push_back(std::move(s));
    }
    // Purchases: the tip of main level 1 and then its solution; a skip of main level 2.
    const std::string bar = "@Canvas/ScreenGame/BottomBar/";
    Scenario tip;
    tip.name = "tip then main-01";
    tip.start = "main:1";
    tip.level = 1;
    tip.replay = "wait 1.2\ntap " + bar +
                 "BtnTip\nwait 0.8\ntap @Canvas/PopupTips/MainPanel/BtnClose\nwait 0.3\n" +
                 Text(solutions / "main-01.replay");
    tip.brains = 200;
    tip.tipPrice = 50;
    tip.rerun = false;  // played again after its win, it buys the tip again
    out.push_back(tip);
    Scenario skip;
    skip.name = "skip main-02";
    skip.start = "main:2";
    skip.level = 2;
    skip.replay = "wait 1.2\ntap " + bar + "BtnSkip\nwait 3\nexpect won true\n";
    skip.brains = 200;
    skip.skipPrice = 100;
    skip.rerun = false;
    out.push_back(skip);
    return out;
}

/// The values a store file holds, as the game's own reader takes them (a JSON text).
std::string Values(const std::string& file) {
    PrefStore store("");
    store.ReadText(file);
    return store.ToJson().dump();
}

/// Whole events only: the brains a save holds follow from what it says was bought and passed.
std::string Ledger(const Scenario& s, const std::string& file) {
    PrefStore store("");
    store.ReadText(file);
    const bool passed = store.GetInt(s.highestKey) >= s.level;
    const bool tipPaid = s.tipPrice && (passed || store.GetInt(DataKey::Tip) == s.level);
    const int expected = s.brains + (passed ? 10 - s.skipPrice : 0) - (tipPaid ? s.tipPrice : 0);
    const int brains = store.GetInt(DataKey::Brain);
    if (brains == expected) return {};
    return "holds " + std::to_string(brains) + " brains where its progress says " + std::to_string(expected) +
           " (half an event was saved): " + store.ToJson().dump();
}

enum class Mode { Reference, KillAtSave, KillAnyTime, Finish };

/// The game in this (forked) process: boots on `dir`, plays the scenario, quits (which saves).
int Play(const Scenario& s, const std::string& dir, Mode mode, ChildChannel& channel) {
    const auto started = std::chrono::steady_clock::now();
    Log::SetEchoToStderr(false);
    GameOptions options;
    options.dataDir = dir;
    options.contentDir = LB_CONTENT_DIR;
    options.packagedDir = LB_PACKAGED_DIR;
    options.start = s.start;
    auto game = std::make_unique<Game>(options);
    if (!game->Boot()) return 3;
    if (mode != Mode::Finish)
        game->engine().prefs().SetCommitHook([&](std::string_view bytes) {
            channel.Send('C', bytes);
            if (mode == Mode::KillAtSave) channel.WaitForAck();
        });
    std::string error;
    auto replay = Replay::Parse(s.replay, s.name, error);
    if (!replay) {
        channel.Send('E', error);
        return 4;
    }
    game->SetReplay(std::move(*replay));
    while (!game->replay()->finished()) {
        if (!game->Run(1.0f / 60.0f)) {
            channel.Send('E', game->replay()->failure());
            return 5;
        }
    }
    game->engine().Quit();
    game.reset();
    channel.Send('T', std::to_string(
                          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()));
    return 0;
}

std::string FreshFolder(const Scenario& s, const fs::path& root, int n) {
    const fs::path dir = root / std::to_string(n);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    WriteFileAtomically((dir / PrefStore::kFileName).string(), s.StartFile(), error);
    return dir.string();
}

struct Reference {
    std::vector<std::string> saves;  // the file after each completed write, in order
    double seconds = 0;
};

/// A clean run of the scenario: its saves, checked whole.
class CleanRun {
public:
    CleanRun(const Scenario& s, const fs::path& root)
        : scenario_(s),
          dir_(FreshFolder(s, root, 0)),
          child_(std::make_unique<Child>(
              [this](ChildChannel& c) { return Play(scenario_, dir_, Mode::Reference, c); })) {}

    /// Waits for its end; the reason when it is not a usable reference.
    std::string Finish(Reference& r) {
        std::string why;
        while (auto m = child_->Next(120)) {
            if (m->kind == 'C') r.saves.push_back(m->bytes);
            if (m->kind == 'E') why = "the clean run failed: " + m->bytes;
            if (m->kind == 'T') r.seconds = std::stod(m->bytes);  // how long the run took, boot included
        }
        const std::string end = child_->Wait();
        if (why.empty() && !end.empty()) why = "the clean run ended with " + end;
        if (why.empty() && r.saves.empty()) why = "the clean run saved nothing";
        for (const std::string& save : r.saves)
            if (const std::string bad = Ledger(scenario_, save); why.empty() && !bad.empty())
                why = "a save of the clean run " + bad;
        return why;
    }

private:
    const Scenario& scenario_;
    std::string dir_;
    std::unique_ptr<Child> child_;
};

class Worker {
public:
    Worker(int id, fs::path root, const std::map<std::string, Reference>& references)
        : id_(id), root_(std::move(root)), references_(references) {}

    void Kill(const Scenario& s, bool atSave, std::mt19937& rng) {
        const auto found = references_.find(s.name);
        if (found == references_.end()) return;
        const Reference* ref = &found->second;
        ++kills_;
        atSaves_ += atSave;
        const std::string dir = FreshFolder(s, root_, runs_++);
        const std::string before = Text(fs::path(dir) / PrefStore::kFileName);
        std::vector<std::string> got;
        {
            Child child([&](ChildChannel& c) {
                return Play(s, dir, atSave ? Mode::KillAtSave : Mode::KillAnyTime, c);
            });
            if (atSave) {
                const std::size_t k = 1 + rng() % ref->saves.size();
                while (auto m = child.Next(120)) {
                    if (m->kind != 'C') continue;
                    got.push_back(m->bytes);
                    if (got.size() == k) break;
                    child.Ack();
                }
            } else {
                const double at = std::uniform_real_distribution<double>(0, 1.2 * ref->seconds)(rng);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(at);
                while (true) {
                    const double left =
                        std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
                    auto m = child.Next(std::max(0.0, left));
                    if (!m) break;
                    if (m->kind == 'C') got.push_back(m->bytes);
                }
            }
            child.Kill();
            child.Wait();
            while (auto m = child.Next(0))  // what it sent before the kill landed
                if (m->kind == 'C') got.push_back(m->bytes);
        }
        const std::string where =
            std::string(atSave ? "killed after save " : "killed at a random moment after save ") +
            std::to_string(got.size()) + " of " + std::to_string(ref->saves.size());
        if (got.size() > ref->saves.size() || !std::equal(got.begin(), got.end(), ref->saves.begin()))
            return Fail(s, where + ": its saves differ from the clean run's (the run is not repeatable)");

        // The file is the last completed save; a kill at any moment may also have caught the next one's
        // rename.
        const std::string file = Text(fs::path(dir) / PrefStore::kFileName);
        const std::string last = got.empty() ? before : got.back();
        const bool next = !atSave && got.size() < ref->saves.size() && file == ref->saves[got.size()];
        if (!atSave && got.size() < ref->saves.size()) ++beforeEnd_;
        if (file != last && !next) return Fail(s, where + ": the save on disk is not the last completed one");
        if (const std::string why = Ledger(s, file); !why.empty())
            return Fail(s, where + ": the save " + why);

        // It loads as it is: no value dropped, no file set aside.
        std::vector<std::string> complaints;
        const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) complaints.emplace_back(line);
        });
        const std::string loaded = PrefStore(dir).ToJson().dump();
        Log::RemoveListener(listener);
        if (!complaints.empty()) return Fail(s, where + ": loading the save says " + complaints.front());
        if (!file.empty() && loaded != Values(file))
            return Fail(s, where + ": the save does not load as written");

        // Played again: from a save before the last (a kill after the end leaves the clean run's own end).
        if (!s.rerun || (!atSave && got.size() == ref->saves.size())) return;
        Child again([&](ChildChannel& c) { return Play(s, dir, Mode::Finish, c); });
        while (auto m = again.Next(120))
            if (m->kind == 'E') Fail(s, where + ": playing it again failed: " + m->bytes);
        if (const std::string end = again.Wait(); !end.empty())
            return Fail(s, where + ": playing it again ended with " + end);
        const std::string after = Values(Text(fs::path(dir) / PrefStore::kFileName));
        if (after != Values(ref->saves.back()))
            Fail(s, where + ": played again it ends with " + after + ", one clean run with " +
                        Values(ref->saves.back()) + " (a reward paid twice, or progress lost)");
    }

    int kills() const { return kills_; }
    int atSaves() const { return atSaves_; }
    /// Kills at a random moment that came before the run's last save.
    int beforeEnd() const { return beforeEnd_; }
    int failures() const { return failures_; }

private:
    void Fail(const Scenario& s, const std::string& what) {
        ++failures_;
        std::fprintf(stderr, "kill test (worker %d): %s: %s\n", id_, s.name.c_str(), what.c_str());
    }

    int id_;
    fs::path root_;
    const std::map<std::string, Reference>& references_;
    int runs_ = 0, kills_ = 0, atSaves_ = 0, beforeEnd_ = 0, failures_ = 0;
};

int Main(int argc, char** argv) {
    int kills = 240, jobs = std::max(1, std::min(8, int(sysconf(_SC_NPROCESSORS_ONLN)) / 2));
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (arg == "--seed")
            seed = unsigned(std::atoi(argv[i + 1]));
        else if (arg == "--jobs")
            jobs = std::max(1, std::atoi(argv[i + 1]));
    }
    std::signal(SIGPIPE, SIG_IGN);  // a killed child's pipe
    const std::vector<Scenario> scenarios = Scenarios();
    const fs::path root = fs::temp_directory_path() / ("lightbulb-kill-" + std::to_string(getpid()));
    const auto started = std::chrono::steady_clock::now();

    // One clean run of each scenario, `jobs` at a time; the workers inherit them.
    std::map<std::string, Reference> references;
    int failures = 0;
    for (std::size_t first = 0; first < scenarios.size(); first += std::size_t(jobs)) {
        std::vector<std::unique_ptr<CleanRun>> batch;
        for (std::size_t i = first; i < std::min(scenarios.size(), first + std::size_t(jobs)); ++i)
            batch.push_back(std::make_unique<CleanRun>(scenarios[i], root / ("clean" + std::to_string(i))));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const Scenario& s = scenarios[first + i];
            Reference r;
            if (const std::string why = batch[i]->Finish(r); !why.empty()) {
                std::fprintf(stderr, "kill test: %s: %s\n", s.name.c_str(), why.c_str());
                ++failures;
            }
            if (!r.saves.empty()) references[s.name] = std::move(r);  // a save of half an event is killed too
        }
    }

    std::vector<std::unique_ptr<Child>> workers;
    for (int w = 0; w < jobs; ++w) {
        workers.push_back(std::make_unique<Child>([&, w](ChildChannel& channel) {
            Log::SetEchoToStderr(false);
            Worker worker(w, root / ("w" + std::to_string(w)), references);
            std::mt19937 rng(seed * 7919u + unsigned(w));
            for (int k = w; k < kills; k += jobs) {
                const Scenario& s = scenarios[std::size_t(k / 2) % scenarios.size()];
                worker.Kill(s, k % 2 == 0, rng);
            }
            channel.Send('R', std::to_string(worker.kills()) + " " + std::to_string(worker.atSaves()) + " " +
                                  std::to_string(worker.beforeEnd()) + " " +
                                  std::to_string(worker.failures()));
            return worker.failures() ? 1 : 0;
        }));
    }
    int total = 0, atSaves = 0, beforeEnd = 0;
    for (auto& w : workers) {
        while (auto m = w->Next(3600)) {
            if (m->kind != 'R') continue;
            int k = 0, a = 0, b = 0, f = 0;
            std::sscanf(m->bytes.c_str(), "%d %d %d %d", &k, &a, &b, &f);
            total += k;
            atSaves += a;
            beforeEnd += b;
            failures += f;
        }
        if (const std::string end = w->Wait(); !end.empty() && end != "exit 1") {
            std::fprintf(stderr, "kill test: a worker ended with %s\n", end.c_str());
            ++failures;
        }
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "kill test: %d kills (%d right after a save, %d at random moments, %d of them before the run's last "
        "save) over %zu scenarios, %d failures, %.1f s\n",
        total, atSaves, total - atSaves, beforeEnd, scenarios.size(), failures, seconds);
    return failures == 0 && total == kills ? 0 : 1;
}

}  // namespace
}  // namespace lb::test

int main(int argc, char** argv) {
    return lb::test::Main(argc, argv);
}
