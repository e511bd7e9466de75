// Timed-task bookkeeping: start, stop, and the per-frame resume pass.
#include "platform/time/TaskScheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/time/Clock.h"

namespace lb {

// Runs each coroutine to its first wait, then resumes it in a later frame once that wait is over.
// Awaiters record here the kind of wait, the coroutine to continue and the current frame number,
// which the per-frame pass reads back. That pass resumes nothing that began waiting under the same
// number, so the clock must advance between passes. An empty root marks an ended task, whose entry
// may stay listed until a sweep.
void TaskState::Suspend(Wait kind, std::coroutine_handle<> at) {
    wait = kind;
    leaf = at;
    suspendFrame = scheduler->clock().FrameCount();
}

TaskScheduler::~TaskScheduler() {
    StopEverything();
}

TaskHandle TaskScheduler::Start(Component* owner, Coroutine task) {
    if (!task) return {};
    auto state = std::make_shared<TaskState>();
    state->scheduler = this;
    state->owner = owner;
    state->leaf = task.handle();
    // Must be set before the first resume, because the awaiters find their task through the
    // promise.
    task.handle().promise().task = state.get();
    state->root = std::move(task);
    if (owner) {
        ++owner->taskCount_;
        byOwner_[owner].push_back(state);
    }
    tasks_.push_back(state);
    Resume(*state);
    if (state->finished || state->stopped || state->failed) return {};
    return TaskHandle(state);
}

void TaskScheduler::Resume(TaskState& task) {
    task.wait = TaskState::Wait::None;
    task.running = true;
    // Follows hand-overs between nested coroutines. If a parent awaits a child that ends without
    // waiting, this loops three times: parent, child, parent again. The flag is cleared first
    // because the resumed coroutine may set it anew.
    do {
        task.handOver = false;
        task.leaf.resume();
    } while (task.handOver);
    task.running = false;
    if (task.finished || task.stopped || task.failed) End(task);
}

void TaskScheduler::End(TaskState& task) {
    // A coroutine frame must not be destroyed while it executes, so this only leaves a mark;
    // Resume calls End again once the task has suspended.
    if (task.running) {
        task.stopped = true;  // ends at its next wait
        return;
    }
    if (task.owner) {
        --task.owner->taskCount_;
        if (auto mine = byOwner_.find(task.owner); mine != byOwner_.end()) {
            std::erase_if(mine->second, [&](const auto& t) { return t.get() == &task; });
            if (mine->second.empty()) byOwner_.erase(mine);
        }
        task.owner = nullptr;
    }
    if (!task.finished && !task.failed) task.stopped = true;
    task.until = nullptr;
    // Destroying the outermost frame destroys the frames of nested coroutines it holds.
    task.root = Coroutine();
    sweepNeeded_ = true;
}

void TaskScheduler::Stop(const TaskHandle& handle) {
    // A handle whose task has already ended is ignored.
    if (auto state = handle.Lock(); state && state->root) End(*state);
}

void TaskScheduler::StopAll(Component* owner) {
    if (!owner || owner->taskCount_ == 0) return;
    const auto mine = byOwner_.find(owner);
    if (mine == byOwner_.end()) return;
    // End() may destroy frames whose locals touch the scheduler; iterate over a copy of the owner's own.
    const auto snapshot = mine->second;
    // Ending one task can end others in the copy, so owner and root are checked again for each.
    for (const auto& task : snapshot)
        if (task->owner == owner && task->root) End(*task);
}

void TaskScheduler::StopEverything() {
    const auto snapshot = tasks_;
    for (const auto& task : snapshot)
        if (task->root) End(*task);
    // During a pass, erasing would shift the entries Process is indexing, so the sweep is left to
    // it.
    if (!processing_) std::erase_if(tasks_, [](const auto& t) { return !t->root; });
}

void TaskScheduler::Process() {
    const std::int64_t frame = clock_.FrameCount();
    // Tasks started during the pass lie beyond this count; Start has already run their first step.
    // Indexing also survives the list reallocating as it grows.
    const std::size_t count = tasks_.size();
    processing_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        // The list only grows during the pass (ended tasks are swept after it), so the entry stays alive.
        TaskState* task = tasks_[i].get();
        // A wait begun in frame 7 is skipped in frame 7 and first examined in frame 8.
        if (!task->root || task->running || task->suspendFrame >= frame) continue;
        bool ready = false;
        switch (task->wait) {
            case TaskState::Wait::None:
                ready = false;
                break;  // awaited outside a known wait
            case TaskState::Wait::NextFrame:
                ready = true;
                break;
            case TaskState::Wait::Seconds:
                // With a deadline of 1.0, a clock at 0.999995 already counts as due.
                ready = clock_.Time() + kTimeEpsilon >= task->deadline;
                break;
            case TaskState::Wait::Realtime:
                ready = clock_.UnscaledTime() + kTimeEpsilon >= task->deadline;
                break;
            case TaskState::Wait::Until:
                ready = task->until && task->until();
                break;
        }
        if (ready && task->root) Resume(*task);
    }
    processing_ = false;
    if (sweepNeeded_) {
        std::erase_if(tasks_, [](const auto& t) { return !t->root; });
        sweepNeeded_ = false;
    }
}

std::size_t TaskScheduler::Count() const {
    // A running task that was told to stop keeps its root until it suspends, yet is no longer
    // counted.
    return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root && !t->stopped; });
}

}  // namespace lb
