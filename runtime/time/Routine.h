#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "runtime/time/Timer.h"

namespace rt {

// A function that goes on over several frames:
//
//   rt::Routine Door::CoClose(float delay) {
//       co_await rt::WaitSeconds(delay);
//       co_await CoSlam();  // Another routine, run to its end.
//   }
//
// Start it with Behaviour::StartRoutine or rt::StartRoutine. Take parameters by value, and do not
// make a capturing lambda a routine: neither references nor captures outlive the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Where a finished routine goes on: in the routine that awaited it, if any.
    struct ReturnToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    };

    struct promise_type {
        Task* task = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const { return !handle_; }
    Handle await_suspend(Handle caller);
    void await_resume() const;

private:
    friend class Scheduler;

    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// Resumes on a later frame, once that much game time has passed.
class WaitSeconds : public std::suspend_always {
public:
    explicit WaitSeconds(float seconds) : seconds_(seconds) {}
    void await_suspend(Routine::Handle routine) const;

private:
    float seconds_;
};

inline WaitSeconds WaitFrame() {
    return WaitSeconds(0);
}

// Resumes right after the behaviours' next fixed step.
struct WaitFixedStep : std::suspend_always {
    void await_suspend(Routine::Handle routine) const;
};

// Goes on at once if the condition holds, and otherwise asks again every frame. Taken by value into
// the routine's own frame, so a lambda may capture the caller's locals by reference.
template <class Condition>
Routine WaitUntil(Condition condition) {
    while (!condition()) co_await WaitFrame();
}

// Runs the routine up to its first wait. It stops when the owner is destroyed, or when it throws
// (which is reported as an unhandled exception).
TaskHandle StartRoutine(Owner owner, Routine routine);

}  // namespace rt
