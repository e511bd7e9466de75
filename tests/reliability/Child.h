// Child: a forked process running a part of a reliability test, with a pipe of messages from it and a pipe
// of acknowledgements to it, so the parent can follow it, stop it at a chosen message, or kill it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lb::test {

struct ChildMessage {
    char kind = 0;
    std::string bytes;
};

/// The child's end of the pipes.
class ChildChannel {
public:
    ChildChannel(int out, int in) : out_(out), in_(in) {}
    void Send(char kind, std::string_view bytes);
    /// Blocks until the parent acknowledges (or is gone).
    void WaitForAck();

private:
    int out_, in_;
};

class Child {
public:
    /// Forks; the child runs `body` and exits with its result (its static objects are destroyed and the
    /// leak checker runs; the stack it shares with the parent is not unwound).
    explicit Child(const std::function<int(ChildChannel&)>& body);
    /// Kills and reaps a child still running.
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    /// The next message, waiting at most `seconds` for it: nothing when the time is up (`timedOut` then
    /// true) or the child has closed its end (it ended).
    std::optional<ChildMessage> Next(double seconds, bool* timedOut = nullptr);
    void Ack();
    void Kill();
    /// Waits for the child's end: "exit N", "signal N" (with its name), as text; empty for exit 0.
    std::string Wait();

private:
    bool Fill(double seconds, bool* timedOut);

    pid_t pid_ = -1;
    int from_ = -1, to_ = -1;
    std::string buffer_;
    bool reaped_ = false;
};

}  // namespace lb::test
