/*
 * Puts display counters in front of a shared lives record. The record's delegate calls
 * RefreshCounters after each of its updates, and a routine counts both values down in between.
 * When a counter runs out, the record is updated and the counters are read afresh.
 */
#include "data/player/LifeSystem.h"

#include "data/Saturate.h"
#include "runtime/core/Error.h"

namespace lark {

void LifeSystem::Init(std::shared_ptr<LifeInfo> lifeData) {
    countdown_.Cancel();
    lifeData_ = std::move(lifeData);
    // The parameter hides the method of the same name, hence `this->`.
    this->lifeData().onUpdateLifeCount = {this, &LifeSystem::RefreshCounters};
    countdown_ = StartRoutine(CoCountDown());
    RefreshCounters();
}

bool LifeSystem::AddLife(int n) {
    if (lifeData().IsFull()) return false;
    lifeData().AddLife(n);
    // Only filling up changes the wait; below that, the counters still hold.
    if (lifeData().IsFull()) RefreshCounters();
    return true;
}

void LifeSystem::AddUnlimitedLife(int seconds) {
    AddLife(DefineValues::MAX_LIFE);
    lifeData().AddUnlimitedLife(seconds);
    UpdateLifeInfo();
}

int LifeSystem::UnlimitedLifeTimeLeft() const {
    return Saturate(unlimitedLifeTimeLeft_);
}

LifeInfo& LifeSystem::lifeData() const {
    if (!lifeData_) throw rt::Error("LifeSystem has no lives record yet");
    return *lifeData_;
}

void LifeSystem::RefreshCounters() {
    lifeRefillTimeRemain_ = lifeData().GetSecondsSInceLastSaved();
    unlimitedLifeTimeLeft_ = lifeData().GetUnlimitedTimeLeft();
}

// The counters only say when to look at the calendar again; they never grant a life themselves.
rt::Routine LifeSystem::CoCountDown() {
    UpdateLifeInfo();
    while (true) {
        // Without unlimited lives that counter is negative, so testing for <= 0 would update every
        // second.
        if (unlimitedLifeTimeLeft_ == 0 || lifeRefillTimeRemain_ <= 0) UpdateLifeInfo();
        --unlimitedLifeTimeLeft_;
        --lifeRefillTimeRemain_;
        co_await rt::WaitSeconds(1);
    }
}

}  // namespace lark
