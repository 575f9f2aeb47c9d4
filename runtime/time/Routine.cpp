/*
 * Connects suspended coroutines to the scheduler's tasks. Routines that await each other share one
 * Task, whose innermost is the routine that last stopped at a wait and is the one to resume.
 */
#include "runtime/time/Routine.h"

#include "runtime/time/Scheduler.h"

namespace rt {
namespace {

Task& Suspend(Routine::Handle routine) {
    Task& task = *routine.promise().task;
    task.innermost = routine;
    return task;
}

}  // namespace

// The outermost routine's caller is the no-op coroutine, so control returns to whoever called
// resume.
std::coroutine_handle<> Routine::ReturnToCaller::await_suspend(Handle finished) noexcept {
    return finished.promise().caller;
}

// Starts the awaited routine at once. It needs the task first, because its first wait reads it in
// Suspend.
Routine::Handle Routine::await_suspend(Handle caller) {
    handle_.promise().task = caller.promise().task;
    handle_.promise().caller = caller;
    return handle_;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void WaitSeconds::await_suspend(Routine::Handle routine) const {
    Scheduler::Current().SetDue(Suspend(routine), seconds_);
}

void WaitFixedStep::await_suspend(Routine::Handle routine) const {
    Suspend(routine).waitsForFixedStep = true;
}

TaskHandle StartRoutine(Owner owner, Routine routine) {
    Scheduler& scheduler = Scheduler::Current();
    const std::shared_ptr<Task> task = scheduler.AddRoutine(std::move(owner), std::move(routine));
    scheduler.Run(*task);
    return TaskHandle(task);
}

}  // namespace rt
