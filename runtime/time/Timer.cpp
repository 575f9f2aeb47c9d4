/*
 * Hands callbacks to the current Scheduler as timers and returns handles to them. A handle holds
 * its task only weakly, so once the task is gone it reads as inactive and cancelling does nothing.
 */
#include "runtime/time/Timer.h"

#include "runtime/time/Scheduler.h"

namespace rt {

bool TaskHandle::IsActive() const {
    const auto task = task_.lock();
    return task && task->IsActive();
}

void TaskHandle::Cancel() {
    // Only sets a flag; nothing is removed here.
    if (const auto task = task_.lock()) task->ended = true;
}

TaskHandle After(Owner owner, float seconds, std::function<void()> callback) {
    return Scheduler::Current().AddTimer(std::move(owner), seconds, {}, std::move(callback));
}

TaskHandle OnNextFrame(Owner owner, std::function<void()> callback) {
    return After(std::move(owner), 0, std::move(callback));
}

TaskHandle Every(Owner owner, float interval, std::function<void()> callback) {
    return Scheduler::Current().AddTimer(std::move(owner), interval, interval, std::move(callback));
}

}  // namespace rt
