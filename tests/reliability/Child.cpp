// Forked children and their message pipes.
#include "Child.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace lb::test {
namespace {

// Runs a test body in a forked process and carries its messages back over a pair of pipes. The
// child's channel writes framed messages on one pipe and waits for one-byte acknowledgements on
// the other. The parent gathers raw bytes in a buffer, cuts whole frames out of it under a
// deadline, and finally reaps the process. Interrupted system calls are retried throughout.
void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the parent is gone
        data += n;
        size -= std::size_t(n);
    }
}

}  // namespace

void ChildChannel::Send(char kind, std::string_view bytes) {
    std::string frame(1, kind);
    const std::uint32_t size = std::uint32_t(bytes.size());
    // The frame is one kind byte, four size bytes in native order, then the payload, so "abc"
    // takes 8 bytes. Both ends run on the same machine, so byte order needs no conversion.
    frame.append(reinterpret_cast<const char*>(&size), sizeof size);
    frame.append(bytes);
    WriteAll(out_, frame.data(), frame.size());
}

void ChildChannel::WaitForAck() {
    char ack;
    // End of file also ends the wait, so a child is not stuck here once the parent's end is
    // closed.
    while (::read(in_, &ack, 1) < 0 && errno == EINTR) {
    }
}

Child::Child(const std::function<int(ChildChannel&)>& body) {
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
        ::close(up[0]);
        ::close(down[1]);
        ChildChannel channel(up[1], down[0]);
        // exit, not return: the parent's stack is not the child's to unwind (the leak checker still runs).
        std::exit(body(channel));
    }
    ::close(up[1]);
    ::close(down[0]);
    from_ = up[0];
    to_ = down[1];
}

Child::~Child() {
    // An unreaped child is killed first, so that the wait cannot hang on a body that never ends.
    if (!reaped_) {
        Kill();
        Wait();
    }
    ::close(from_);
    ::close(to_);
}

bool Child::Fill(double seconds, bool* timedOut) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        const double left = std::chrono::duration<double>(deadline - clock::now()).count();
        pollfd p{from_, POLLIN, 0};
        // Rounding up keeps the poll from giving up before the deadline; with no time left it
        // still picks up bytes that have already arrived.
        const int ready = ::poll(&p, 1, left <= 0 ? 0 : int(left * 1000) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            if (timedOut) *timedOut = true;
            return false;
        }
        char chunk[65536];
        const ssize_t n = ::read(from_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the child's end is closed
        buffer_.append(chunk, std::size_t(n));
        return true;
    }
}

std::optional<ChildMessage> Child::Next(double seconds, bool* timedOut) {
    if (timedOut) *timedOut = false;
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (buffer_.size() >= 5) {
            std::uint32_t size;
            std::memcpy(&size, buffer_.data() + 1, sizeof size);
            // A read may end in the middle of a frame or hold several, so incomplete bytes stay
            // buffered and extra ones serve the next call.
            if (buffer_.size() >= 5 + std::size_t(size)) {
                ChildMessage m{buffer_[0], buffer_.substr(5, size)};
                buffer_.erase(0, 5 + std::size_t(size));
                return m;
            }
        }
        // Only the remaining time is passed on, so many small chunks cannot stretch the limit.
        const double left = std::chrono::duration<double>(deadline - clock::now()).count();
        if (!Fill(left, timedOut)) return std::nullopt;
    }
}

void Child::Ack() {
    const char ack = 1;
    while (::write(to_, &ack, 1) < 0 && errno == EINTR) {
    }
}

void Child::Kill() {
    if (!reaped_) ::kill(pid_, SIGKILL);
}

std::string Child::Wait() {
    if (reaped_) return {};
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // From here on the pid may be reused, so Kill and Wait do nothing more.
    reaped_ = true;
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

}  // namespace lb::test
