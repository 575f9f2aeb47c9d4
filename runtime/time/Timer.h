#pragma once

#include <functional>
#include <memory>

#include "runtime/core/Object.h"

namespace rt {

struct Task;

// Refers to a timer or a running routine. Dropping the handle does not stop it.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<Task> task) : task_(std::move(task)) {}

    // False once it has fired for the last time, was cancelled or lost its owner.
    bool IsActive() const;
    void Cancel();

private:
    std::weak_ptr<Task> task_;
};

// Timers count game time and never fire in the frame that set them. They end when their owner is
// destroyed, but not when it is deactivated or goes back to its pool.

TaskHandle After(Owner owner, float seconds, std::function<void()> callback);
TaskHandle OnNextFrame(Owner owner, std::function<void()> callback);
// First fires one interval from now, without drift, and at most once a frame.
TaskHandle Every(Owner owner, float interval, std::function<void()> callback);

}  // namespace rt
