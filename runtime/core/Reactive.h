#pragma once

#include <utility>

#include "runtime/core/Event.h"

namespace rt {

// A value whose subscribers are told when it changes. If one of them changes it again, those after
// it hear the newer value before the older one; Get is always right.
template <class T>
class Reactive {
public:
    Reactive() = default;
    explicit Reactive(T value) : value_(std::move(value)) {}
    Reactive(const Reactive&) = delete;
    Reactive& operator=(const Reactive&) = delete;

    const T& Get() const { return value_; }

    void Set(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        changed_.Invoke(value_);
    }

    // Tells the listener the current value at once, then every change until its target is
    // destroyed.
    void Subscribe(const Delegate<T>& listener) {
        changed_.Add(listener);
        listener(value_);
    }
    void Unsubscribe(const Delegate<T>& listener) { changed_.Remove(listener); }

private:
    T value_{};
    Event<T> changed_;
};

}  // namespace rt
