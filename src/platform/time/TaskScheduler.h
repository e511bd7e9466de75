// TaskScheduler: keeps the running timed tasks and resumes them in the frame's timed-task phase.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/time/Coroutine.h"

namespace lb {

class Clock;
class Component;

/// One started task. Internal to the scheduler and the awaiters.
class TaskScheduler;

struct TaskState {
    enum class Wait { None, NextFrame, Seconds, Realtime, Until };

    Coroutine root;  // owns the outermost coroutine frame
    TaskScheduler* scheduler = nullptr;
    Component* owner = nullptr;    // the task ends with it
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
    Wait wait = Wait::None;
    double deadline = 0;
    std::function<bool()> until;
    std::int64_t suspendFrame = 0;
    /// The leaf changed hands without a wait (a nested coroutine began or ended): the scheduler resumes the
    /// new leaf at once, in the same pass. Handing over through the scheduler rather than by returning the
    /// next handle from await_suspend keeps the stack flat without tail calls, which not every WebAssembly
    /// engine has.
    bool handOver = false;
    bool running = false;  // inside resume()
    bool finished = false;
    bool stopped = false;
    bool failed = false;  // an exception escaped the task

    void Suspend(Wait kind, std::coroutine_handle<> at);
};

class TaskScheduler {
public:
    explicit TaskScheduler(Clock& clock) : clock_(clock) {}
    ~TaskScheduler();

    /// Starts `task` for `owner` and runs it to its first wait. The handle is empty when it already ended.
    TaskHandle Start(Component* owner, Coroutine task);
    /// Stops one task. A task that stops itself runs on to its next wait, where it ends.
    void Stop(const TaskHandle& handle);
    /// Stops the owner's tasks, at a cost in proportion to their number (a scene of many objects is torn
    /// down in linear time).
    void StopAll(Component* owner);
    void StopEverything();

    /// The timed-task phase of a frame: resumes every task whose wait is over.
    void Process();

    std::size_t Count() const;
    Clock& clock() const { return clock_; }

private:
    void Resume(TaskState& task);
    void End(TaskState& task);

    Clock& clock_;
    std::vector<std::shared_ptr<TaskState>> tasks_;
    std::unordered_map<Component*, std::vector<std::shared_ptr<TaskState>>> byOwner_;  // running ones
    bool sweepNeeded_ = false;
    bool processing_ = false;
};

}  // namespace lb
