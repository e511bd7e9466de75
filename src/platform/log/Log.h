// Log: information and error lines to standard error, an optional file, and listeners (tests, overlays).
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace lb {

enum class LogLevel { Info, Error };

/// Joins the parts as text, the way a stream prints them (numbers in decimal).
template <class... Parts>
std::string Concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

/// The engine's log. Lines go to standard error (unless switched off), to the log file when one is set,
/// and to every listener. Safe to call from any thread.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    template <class... Parts>
    static void Info(const Parts&... parts) {
        Write(LogLevel::Info, Concat(parts...));
    }
    template <class... Parts>
    static void Error(const Parts&... parts) {
        Write(LogLevel::Error, Concat(parts...));
    }
    static void Write(LogLevel level, std::string_view message);

    /// While disabled, nothing is written anywhere.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static void SetEchoToStderr(bool echo);
    /// Appends every later line to the file; an empty path stops file output. False when it cannot be opened.
    static bool SetFile(const std::string& path);

    /// Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace lb
