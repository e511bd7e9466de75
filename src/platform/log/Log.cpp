// Log: the one place where lines leave the process.
#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace lb {
namespace {

// Sends each log line to standard error, an optional file and the registered listeners, all from
// one shared LogState. The mutex guards everything in it except the enabled flag, which is atomic
// so that Write can return early without locking. Write prints under the lock, then calls copies
// of the listeners after releasing it.
struct LogState {
    std::mutex mutex;
    std::atomic<bool> enabled{true};
    bool echo = true;
    std::FILE* file = nullptr;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error ? "[error] " : "[info] ";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (!s.enabled.load()) return;
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // The length is passed explicitly because a string_view need not end in a zero byte.
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
            // Flushed after each line, so lines already written are not left in the stdio buffer
            // if the process dies.
            std::fflush(s.file);
        }
        // Copies keep the loop below valid when a listener changes the list. A listener removed
        // meanwhile by another thread may still get this one line.
        for (auto& [id, listener] : s.listeners) listeners.push_back(listener);
    }
    // Listeners run outside the lock so that they may log or remove themselves.
    for (auto& listener : listeners) listener(level, message);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Cleared before the new open, so a failed open leaves file output off instead of keeping a
    // closed handle.
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace lb
