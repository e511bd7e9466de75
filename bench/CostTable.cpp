// The cost table of `make bench`: start-up, memory, frame, physics and replay figures of the game, each
// against its goal and, where one exists, against a general-purpose engine doing the same small job
// (Debian's godot3-server running bench/peer: 200 sprites, three frames, quit). Runs the benchmark program
// first (its own table is printed as usual), then the whole-process runs, then the table.
//
//   lightbulb_cost [benchmark options...]     (e.g. --benchmark_filter=LevelFrame)
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    double seconds = 0;  // wall
    long peakKiB = 0;    // the process's largest resident set
    bool ok = false;     // exited with 0
};

/// Runs `args` to its end; `cpus` pins it to those processors; `quiet` sends its output nowhere.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<int>& cpus, bool quiet) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (!cpus.empty()) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int c : cpus) CPU_SET(c, &set);
        sched_setaffinity(0, sizeof set, &set);
    }
    if (quiet) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

Outcome Wait(pid_t pid, std::chrono::steady_clock::time_point started) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Outcome o;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    o.peakKiB = usage.ru_maxrss;
    o.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return o;
}

Outcome Run(const std::vector<std::string>& args, bool quiet = true) {
    const auto started = std::chrono::steady_clock::now();
    return Wait(Spawn(args, {}, quiet), started);
}

/// A fresh data folder for one game run, removed at the end of the scope.
struct DataDir {
    std::string path;
    DataDir() {
        char pattern[] = "/tmp/lightbulb-cost-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~DataDir() {
        std::error_code ec;
        if (path != "/tmp") fs::remove_all(path, ec);
    }
};

/// The game headless with a fresh data folder and `extra` options.
Outcome RunGame(std::vector<std::string> extra) {
    DataDir data;
    std::vector<std::string> args{LB_COST_GAME, "--headless", "--data-dir", data.path};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
}

/// The median wall time and the largest peak of `runs` runs; not ok when one failed.
Outcome Median(int runs, const std::function<Outcome()>& once) {
    std::vector<double> times;
    Outcome m;
    m.ok = true;
    for (int i = 0; i < runs; ++i) {
        const Outcome o = once();
        times.push_back(o.seconds);
        m.peakKiB = std::max(m.peakKiB, o.peakKiB);
        m.ok = m.ok && o.ok;
    }
    std::sort(times.begin(), times.end());
    m.seconds = times[times.size() / 2];
    return m;
}

std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

/// Every solution replay in turn until `count` have run, two at a time on processors 0 and 1 (as a
/// two-core CI machine). The wall time of the lot; not ok when one failed.
Outcome ReplaysOnTwoCores(int count) {
    std::vector<fs::path> replays;
    for (const auto& e : fs::directory_iterator(fs::path(LB_COST_CONTENT_DIR) / "solutions"))
        if (e.path().extension() == ".replay") replays.push_back(e.path());
    std::sort(replays.begin(), replays.end());
    Outcome all;
    all.ok = !replays.empty();
    if (!all.ok) return all;
    const auto started = std::chrono::steady_clock::now();
    std::map<pid_t, std::unique_ptr<DataDir>> running;
    auto reap = [&] {
        int status = 0;
        rusage usage{};
        const pid_t pid = wait4(-1, &status, 0, &usage);
        all.ok = all.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        all.peakKiB = std::max(all.peakKiB, long(usage.ru_maxrss));
        running.erase(pid);
    };
    for (int i = 0; i < count; ++i) {
        if (running.size() == 2) reap();
        const fs::path& replay = replays[std::size_t(i) % replays.size()];
        // "main-07-wrong.replay" starts main level 7.
        const std::string stem = replay.stem().string();
        const std::size_t dash = stem.find('-');
        const std::string start =
            stem.substr(0, dash) + ":" + std::to_string(std::stoi(stem.substr(dash + 1, 2)));
        auto data = std::make_unique<DataDir>();
        const pid_t pid = Spawn({LB_COST_GAME, "--headless", "--size", "540x960", "--data-dir", data->path,
                                 "--start", start, "--replay", replay.string()},
                                {0, 1}, true);
        running[pid] = std::move(data);
    }
    while (!running.empty()) reap();
    all.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return all;
}

/// Benchmark results by name, in microseconds: the least CPU time of the repetitions (the machine may be
/// shared, and load only ever adds time).
std::map<std::string, double> ReadBenchmarks(const std::string& file) {
    std::map<std::string, double> times;
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return times;
    const std::map<std::string, double> perUnit{{"ns", 1e-3}, {"us", 1}, {"ms", 1e3}, {"s", 1e6}};
    for (const auto& b : doc.value("benchmarks", nlohmann::json::array())) {
        if (b.value("run_type", "") == "aggregate") continue;
        const std::string name = b.value("run_name", b.value("name", ""));
        const auto unit = perUnit.find(b.value("time_unit", "ns"));
        const double t = b.value("cpu_time", 0.0) * (unit == perUnit.end() ? 1e-3 : unit->second);
        const auto [it, added] = times.try_emplace(name, t);
        if (!added) it->second = std::min(it->second, t);
    }
    return times;
}

struct Row {
    std::string figure, game, peer, ratio, goal;
    std::optional<bool> met;  // none: not measured
};

std::string Format(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // 1. The benchmark program, its results kept as JSON.
    const std::string results = "/tmp/lightbulb-cost-bench.json";
    std::vector<std::string> bench{LB_COST_BENCH};
    for (int i = 1; i < argc; ++i) bench.push_back(argv[i]);
    bench.push_back("--benchmark_out=" + results);
    bench.push_back("--benchmark_out_format=json");
    const bool benchOk = Run(bench, false).ok;
    std::map<std::string, double> us = benchOk ? ReadBenchmarks(results) : std::map<std::string, double>{};
    // The rows held against a goal run again, repeated, each at its best: on a shared machine a single run
    // measures its neighbours too, and the physics ratio compares two runs taken one after the other.
    const std::string again = "/tmp/lightbulb-cost-again.json";
    if (benchOk && !us.empty() &&
        Run({LB_COST_BENCH, "--benchmark_filter=Step200|LevelFrame", "--benchmark_repetitions=5",
             "--benchmark_out=" + again, "--benchmark_out_format=json"})
            .ok)
        for (const auto& [name, t] : ReadBenchmarks(again)) {
            const auto [it, added] = us.try_emplace(name, t);
            if (!added) it->second = std::min(it->second, t);
        }

    // 2. Whole processes: the game, and the peer when it is installed.
    std::fprintf(stderr, "Running the game's whole-process figures...\n");
    const std::optional<std::string> peerBinary = FindOnPath("godot3-server");
    const std::string peerProject = std::string(LB_COST_SOURCE_DIR) + "/bench/peer";
    std::optional<Outcome> peer;
    if (peerBinary) {
        Run({*peerBinary, "--path", peerProject});  // its first run imports the project
        peer = Median(7, [&] { return Run({*peerBinary, "--path", peerProject}); });
    }
    const Outcome threeFrames = Median(7, [] { return RunGame({"--quit-after", "0.05"}); });
    const std::string shellStart = std::string(LB_COST_SOURCE_DIR) + "/tests/replays/shell-start.replay";
    const Outcome home = Median(7, [&] { return RunGame({"--replay", shellStart}); });
    const std::string main7 = std::string(LB_COST_CONTENT_DIR) + "/solutions/main-07.replay";
    const Outcome level = Median(3, [&] { return RunGame({"--start", "main:7", "--replay", main7}); });
    std::fprintf(stderr, "Playing 80 solution replays on processors 0 and 1...\n");
    const Outcome replays = ReplaysOnTwoCores(80);

    // 3. The table.
    std::vector<Row> rows;
    auto timeRow = [&](const std::string& figure, const Outcome& game, double goalRatio,
                       const std::string& goal) {
        Row r{figure, game.ok ? Format("%.3f s", game.seconds) : "failed", "", "", goal, std::nullopt};
        if (peer && peer->ok && game.ok) {
            const double ratio = game.seconds / peer->seconds;
            r.peer = Format("%.3f s", peer->seconds);
            r.ratio = Format("%.2fx", ratio);
            r.met = ratio <= goalRatio;
        } else {
            r.peer = peer ? "failed" : "not installed";
        }
        rows.push_back(r);
    };
    timeRow("start, three frames, quit (wall)", threeFrames, 0.5, "<= 0.5x the peer");
    timeRow("start to the home screen (wall)", home, 1.0, "<= 1x the peer's start and quit");
    {
        Row r{"peak memory, main 7's solution replay",
              level.ok ? Format("%.1f MiB", level.peakKiB / 1024.0) : "failed",
              "",
              "",
              "<= 0.75x the peer's bare run",
              std::nullopt};
        if (peer && peer->ok && level.ok) {
            const double ratio = double(level.peakKiB) / double(peer->peakKiB);
            r.peer = Format("%.1f MiB", peer->peakKiB / 1024.0);
            r.ratio = Format("%.2fx", ratio);
            r.met = ratio <= 0.75;
        } else {
            r.peer = peer ? "failed" : "not installed";
        }
        rows.push_back(r);
    }
    {
        std::string heaviest;
        double worst = -1;
        for (const auto& [name, t] : us)
            if (name.rfind("LevelFrame/", 0) == 0 && t > worst) {
                worst = t;
                heaviest = name.substr(11);
            }
        Row r{"heaviest level frame, 540x960 software", "",          "-", "-",
              "<= 1.5 ms; every level <= 3 ms",         std::nullopt};
        if (worst >= 0) {
            r.game = Format("%.2f ms", worst / 1000) + " (" + heaviest + ")";
            r.met = worst <= 1500;
        } else {
            r.game = "not measured";
        }
        rows.push_back(r);
    }
    auto physicsRow = [&](const std::string& figure, const std::string& arg, double goalRatio) {
        const auto game = us.find("PhysicsStep200/atRest:" + arg),
                   raw = us.find("RawBox2DStep200/atRest:" + arg);
        Row r{figure, "not measured", "-", "-", Format("<= %.1fx raw Box2D", goalRatio), std::nullopt};
        if (game != us.end() && raw != us.end()) {
            r.game = Format("%.1f us", game->second);
            r.peer = Format("%.1f us (raw Box2D)", raw->second);
            r.ratio = Format("%.2fx", game->second / raw->second);
            r.met = game->second / raw->second <= goalRatio;
        }
        rows.push_back(r);
    };
    physicsRow("physics step, 200 bodies awake", "0", 1.1);
    physicsRow("physics step, 200 bodies at rest", "1", 1.5);
    rows.push_back({"80 solution replays on 2 cores",
                    replays.ok ? Format("%.1f s", replays.seconds) : "failed", "-", "-", "<= 40 s",
                    replays.ok ? std::optional<bool>(replays.seconds <= 40) : std::nullopt});

    std::printf("\n%-40s %-24s %-26s %-7s %-32s %s\n", "figure", "game", "peer", "ratio", "goal", "met");
    for (const Row& r : rows)
        std::printf("%-40s %-24s %-26s %-7s %-32s %s\n", r.figure.c_str(), r.game.c_str(), r.peer.c_str(),
                    r.ratio.c_str(), r.goal.c_str(),
                    !r.met   ? "-"
                    : *r.met ? "yes"
                             : "NO");
    if (!peer)
        std::printf("\nThe peer (godot3-server) is not installed: the game's figures are shown alone.\n");
    return benchOk && threeFrames.ok && home.ok && level.ok && replays.ok ? 0 : 1;
}
