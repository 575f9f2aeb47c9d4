#include "runtime/core/Behaviour.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/World.h"
#include "runtime/time/Scheduler.h"

namespace rt {

void Behaviour::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Refresh();
}

TaskHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        LogError("A routine cannot start on the inactive object '{0}'", gameObject_->name);
        return {};
    }
    std::erase_if(routines_, [](const TaskHandle& handle) { return !handle.IsActive(); });

    // Listed before it runs, because its first step may already deactivate the object.
    Scheduler& scheduler = Scheduler::Current();
    const std::shared_ptr<Task> task = scheduler.AddRoutine(this, std::move(routine));
    routines_.emplace_back(task);
    scheduler.Run(*task);
    return TaskHandle(task);
}

void Behaviour::StopAllRoutines() {
    for (TaskHandle& routine : routines_) routine.Cancel();
    routines_.clear();
}

void Behaviour::Refresh() {
    if (held_) return;
    // Each hook may change the flags and come back here, so they are read afresh after it.
    if (!awake_ && gameObject_->activeInHierarchy()) {
        awake_ = held_ = true;
        Guarded([this] { Awake(); });
        held_ = false;
    }
    if (!gameObject_->activeInHierarchy()) StopAllRoutines();

    const bool shouldRun = enabled_ && gameObject_->activeInHierarchy();
    if (shouldRun == running_) return;
    running_ = shouldRun;
    if (running_ && !started_) World::Current().unstarted_.push_back(this);
    Guarded([this] { running_ ? OnEnable() : OnDisable(); });
}

}  // namespace rt
