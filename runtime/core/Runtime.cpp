/*
 * Owns the services of one run and drives them through each frame in a fixed order. The
 * constructor publishes the instance through a file-level pointer, which the Current() accessors
 * at the end read. Within a frame, behaviours run first, then timers, then tweens; destruction and
 * scene changes follow, and memory is freed last. The destructor winds down in a similar order,
 * keeping the pointer set until the systems are gone.
 */
#include "runtime/core/Runtime.h"

#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/Static.h"
#include "runtime/core/World.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Scheduler.h"
#include "runtime/tween/Tweener.h"

namespace rt {
namespace {

Runtime* current = nullptr;

}  // namespace

// The members are built in the order the class declares them, so clock_ and folders_ are ready for
// the services that take them.
Runtime::Runtime(RuntimeConfig config)
    : clock_(config.clock),
      folders_(std::move(config.folders)),
      preferences_(std::make_unique<Preferences>(folders_.persistent)),
      random_(std::make_unique<SeededRandom>(config.seed)),
      seed_(config.seed),
      scenes_(std::make_unique<Scenes>()),
      scheduler_(std::make_unique<Scheduler>(clock_)),
      tweener_(std::make_unique<Tweener>(clock_)),
      world_(std::make_unique<World>()) {
    // Throwing here skips the destructor, so the running instance stays published.
    if (current) throw Error("A runtime is already running");
    current = this;
}

Runtime::~Runtime() {
    // Freeing a callback can run destructors that create objects or start tasks, so the round
    // repeats until there was nothing left to free.
    do {
        world_->DestroyRoots(/*keepAliveToo=*/true);
        scheduler_->EndAll();
        tweener_->EndAll();
    } while (FreeEnded());
    world_->FreeDestroyed();
    // Runs while this runtime is still current, because destructors of the reset values may ask
    // for a service.
    detail::ResetStatics();
    while (!systems_.empty()) {
        // Off the list first: its destructor may look for another system.
        const auto last = std::move(systems_.back());
        systems_.pop_back();
    }
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) throw Error("No runtime is running");
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

void Runtime::RunFrame() {
    clock_.BeginFrame();
    RunSystems(&FrameSystem::OnFrameBegin);
    world_->StartNewBehaviours();
    // May run no step or several in one frame; waiters resume after the FixedUpdate of their own
    // step.
    while (clock_.NextFixedStep()) {
        world_->FixedUpdate();
        scheduler_->RunFixedStepWaiters();
    }
    world_->Update();
    scheduler_->RunDue();
    tweener_->Advance();
    // Follows the tweens, so objects doomed by any game code above go in this same frame.
    world_->DestroyDoomed();
    scenes_->Advance();
    while (FreeEnded()) continue;
    world_->FreeDestroyed();
    RunSystems(&FrameSystem::OnFrameEnd);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

// The condition is tested before each frame and once after the last: with maxFrames 3 it is tested
// up to four times, and with 0 just once.
bool Runtime::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frames = 0; !condition(); ++frames) {
        if (frames >= maxFrames) return false;
        RunFrame();
    }
    return true;
}

void Runtime::SetFocus(bool focused) {
    // Repeated reports of the same state neither notify nor save.
    if (focused == focused_) return;
    focused_ = focused;
    world_->NotifyFocus(focused);
    if (!focused) preferences_->Save();
}

void Runtime::Quit() {
    // The flag is set before the hooks run, so a hook that calls Quit returns here instead of
    // starting over.
    if (std::exchange(hasQuit_, true)) return;
    quitRequested_ = true;
    world_->NotifyQuit();
    preferences_->Save();
}

// Comes before the destroyed objects are freed, because a destructor of what a callback captured
// may still use its owner. It may also end or start more, so callers repeat until this is false.
bool Runtime::FreeEnded() {
    const bool freedTasks = scheduler_->FreeEnded();
    // The scheduler's result is stored first so that both are freed in each call; a plain ||
    // between the two calls could skip one.
    return tweener_->FreeEnded() || freedTasks;
}

void Runtime::RunSystems(void (FrameSystem::*phase)()) {
    // By index: a system may add another.
    for (std::size_t i = 0; i < systems_.size(); ++i) Guarded([&] { (*systems_[i].*phase)(); });
}

// This accessor and those below throw through Runtime::Current() when no runtime exists.
Clock& Clock::Current() {
    return Runtime::Current().clock();
}
const Folders& Folders::Current() {
    return Runtime::Current().folders();
}
Preferences& Preferences::Current() {
    return Runtime::Current().preferences();
}
RandomSource& Random() {
    return Runtime::Current().random();
}
Scenes& Scenes::Current() {
    return Runtime::Current().scenes();
}
Scheduler& Scheduler::Current() {
    return Runtime::Current().scheduler();
}
Tweener& Tweener::Current() {
    return Runtime::Current().tweener();
}
World& World::Current() {
    return Runtime::Current().world();
}

}  // namespace rt
