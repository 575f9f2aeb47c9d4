#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/time/Clock.h"
#include "runtime/time/Routine.h"

namespace rt {

// A timer or a routine.
struct Task {
    Owner owner;
    bool ended = false;

    double due = 0;
    std::int64_t setOnFrame = 0;
    std::uint64_t order = 0;  // Among tasks due together: who asked first.

    std::function<void()> callback;
    std::optional<float> interval;

    Routine routine;
    Routine::Handle innermost;  // Of the routines awaiting each other, the one to resume.
    bool waitsForFixedStep = false;

    bool IsActive() const { return !ended && !owner.Expired(); }
};

// Runs the timers and routines. Game code uses Timer.h and Routine.h instead.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    static Scheduler& Current();

    TaskHandle AddTimer(Owner owner, float delay, std::optional<float> interval,
                        std::function<void()> callback);
    // The caller takes the routine's first step, with Run.
    std::shared_ptr<Task> AddRoutine(Owner owner, Routine routine);
    void SetDue(Task& task, float delay);
    void Run(Task& task);

    void RunDue();
    void RunFixedStepWaiters();
    void EndAll();
    // The only place where tasks go away, so none does while it runs. False when there were none.
    bool FreeEnded();

private:
    const Clock& clock_;
    std::vector<std::shared_ptr<Task>> tasks_;
    std::vector<Task*> due_;  // Kept for its capacity.
    std::uint64_t lastOrder_ = 0;
};

}  // namespace rt
