// Timed tasks: C++20 coroutines owned by a component, and the waits they can await.
//
//     Coroutine IShowPopupResult() {
//         co_await WaitForSeconds(1.5f);
//         ...
//     }
//     StartCoroutine(IShowPopupResult());
//
// A task runs at once up to its first wait. Every wait resumes at the timed-task phase of a later frame,
// never in the frame in which it began. Awaiting another Coroutine runs it to its end as part of this task.
//
// Warning (g++ 12): build awaiters and predicates as named values or through these constructors; an
// aggregate awaiter or a capturing lambda written inside the co_await operand is destroyed twice.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace lb {

struct TaskState;

class [[nodiscard]] Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskState* task = nullptr;             // the scheduler entry of the outermost coroutine
        std::coroutine_handle<> continuation;  // the coroutine awaiting this one, if nested
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    ~Coroutine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a coroutine runs it, as part of the awaiting task, until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Coroutine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Resumes once at least `seconds` of scaled game time have passed (and in a later frame).
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

/// Resumes once at least `seconds` of real (unscaled) time have passed.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

/// Checks the condition once per frame, from the next frame on, and resumes when it holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
};

/// Resumes at the next frame's timed-task phase.
class NextFrame {
public:
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// A handle to a started task; reads as not running once it has ended or been stopped.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    std::shared_ptr<TaskState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<TaskState> state_;
};

}  // namespace lb
