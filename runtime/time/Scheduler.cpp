/*
 * Keeps timers and routines in one task list and runs those that are due. A pass first gathers raw
 * pointers and then calls Run, because a callback may add tasks and so reallocate tasks_; the
 * pointers hold, since each task has its own allocation. Ending a task sets a flag that Run
 * checks, so one ended earlier in a pass is skipped.
 */
#include "runtime/time/Scheduler.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "runtime/core/Extract.h"
#include "runtime/core/Log.h"

namespace rt {

TaskHandle Scheduler::AddTimer(Owner owner, float delay, std::optional<float> interval,
                               std::function<void()> callback) {
    const auto& task = tasks_.emplace_back(std::make_shared<Task>());
    task->owner = std::move(owner);
    task->callback = std::move(callback);
    task->interval = interval;
    SetDue(*task, delay);
    return TaskHandle(task);
}

std::shared_ptr<Task> Scheduler::AddRoutine(Owner owner, Routine routine) {
    const auto& task = tasks_.emplace_back(std::make_shared<Task>());
    task->owner = std::move(owner);
    task->routine = std::move(routine);
    task->innermost = task->routine.handle_;
    if (task->innermost) task->innermost.promise().task = task.get();
    return task;
}

// A negative or NaN delay counts as 0.
void Scheduler::SetDue(Task& task, float delay) {
    task.due = clock_.time() + (delay > 0 ? delay : 0);
    task.setOnFrame = clock_.frameCount();
    task.order = ++lastOrder_;
}

void Scheduler::Run(Task& task) {
    if (!task.IsActive()) return;
    if (task.innermost) {
        task.innermost.resume();
        // Asks the outermost routine, as innermost may be an awaited one that finished and was
        // destroyed during the resume.
        if (!task.routine.handle_.done()) return;
        task.ended = true;
        Guarded([&] { task.routine.await_resume(); });
        return;
    }
    if (task.interval) {
        // With an interval of 0.1, a timer due at 1.0 but run at 1.25 is next due at 1.25, not
        // 1.1: missed runs are not caught up.
        task.due = std::max(task.due + *task.interval, clock_.time());
    } else {
        task.ended = true;
    }
    if (task.callback) Guarded(task.callback);
}

void Scheduler::RunDue() {
    const double now = clock_.time() + kTimeTolerance;
    due_.clear();
    for (const auto& task : tasks_) {
        // The frame check makes a wait of 0 last until a later frame, though its due time has
        // already come.
        if (task->due <= now && task->setOnFrame < clock_.frameCount() &&
            !task->waitsForFixedStep) {
            due_.push_back(task.get());
        }
    }
    std::sort(due_.begin(), due_.end(), [](const Task* a, const Task* b) {
        return std::tie(a->due, a->order) < std::tie(b->due, b->order);
    });
    for (Task* task : due_) Run(*task);
}

void Scheduler::RunFixedStepWaiters() {
    due_.clear();
    for (const auto& task : tasks_) {
        // Cleared before the routine runs, so one that waits again in this pass is kept for the
        // next fixed step.
        if (std::exchange(task->waitsForFixedStep, false)) due_.push_back(task.get());
    }
    for (Task* task : due_) Run(*task);
}

void Scheduler::EndAll() {
    for (const auto& task : tasks_) task->ended = true;
}

bool Scheduler::FreeEnded() {
    return !Extract(tasks_, [](const auto& task) { return !task->IsActive(); }).empty();
}

}  // namespace rt
