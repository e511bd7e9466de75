// Coroutine plumbing: nesting, the waits, and what happens when a task throws.
#include "platform/time/Coroutine.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/TaskScheduler.h"

namespace lb {

// A nested coroutine's start and end hand the task over to the next coroutine through the scheduler
// (TaskState::handOver), which resumes it as soon as this one has suspended.
void Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    TaskState* task = p.task;
    if (p.continuation && task && !task->failed) {
        task->leaf = p.continuation;
        task->handOver = true;
        return;
    }
    if (task && !p.continuation) task->finished = true;
}

void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("[Exception]", e.what());
    } catch (...) {
        Log::Error("[Exception]unknown error in a timed task");
    }
    if (task) task->failed = true;
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

void Coroutine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) {
        child.task->leaf = handle_;
        child.task->handOver = true;
    } else {
        handle_.resume();  // outside a task: runs up to its first wait, which never resumes (logged)
    }
}

namespace {
TaskState* TaskOf(Coroutine::Handle h, const char* what) {
    TaskState* task = h.promise().task;
    if (!task) Log::Error("A coroutine awaited ", what, " outside a started task; it will never resume");
    return task;
}
}  // namespace

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    if (TaskState* task = TaskOf(h, "WaitForSeconds")) {
        task->deadline = task->scheduler->clock().Time() + seconds_;
        task->Suspend(TaskState::Wait::Seconds, h);
    }
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    if (TaskState* task = TaskOf(h, "WaitForSecondsRealtime")) {
        task->deadline = task->scheduler->clock().UnscaledTime() + seconds_;
        task->Suspend(TaskState::Wait::Realtime, h);
    }
}

void WaitUntil::await_suspend(Coroutine::Handle h) const {
    if (TaskState* task = TaskOf(h, "WaitUntil")) {
        task->until = condition_;
        task->Suspend(TaskState::Wait::Until, h);
    }
}

void NextFrame::await_suspend(Coroutine::Handle h) const {
    if (TaskState* task = TaskOf(h, "NextFrame")) task->Suspend(TaskState::Wait::NextFrame, h);
}

bool TaskHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped && !s->failed;
}

}  // namespace lb
