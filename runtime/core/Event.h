#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/Object.h"

namespace rt {

// A callback tied to a target object: once the target is destroyed, calling it does nothing.
//
//   {this, &Hud::OnScore}          equal to every delegate of the same object and method
//   {this, [this](int) { ... }}    equal only to its own copies
//
// A null target ties a function to nothing.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(T* target, Method method)
        : Delegate(target, [target, method](Args... args) { (target->*method)(args...); }) {
        method_ = std::bit_cast<MethodBits>(method);
    }

    Delegate(Owner target, std::function<void(Args...)> function)
        : target_(std::move(target)),
          function_(function ? std::make_shared<const Function>(std::move(function)) : nullptr) {}

    // Whether a call would reach anyone.
    explicit operator bool() const { return function_ && !target_.Expired(); }
    const Object* target() const { return target_.get(); }

    void operator()(Args... args) const {
        if (!*this) return;
        const auto function = function_;  // The callee may overwrite this delegate.
        (*function)(args...);
    }

    bool operator==(const Delegate& other) const {
        if (function_ == other.function_) return true;
        return method_ != MethodBits{} && method_ == other.method_ && target() == other.target();
    }

private:
    using Function = std::function<void(Args...)>;
    using MethodBits = std::array<std::uintptr_t, 2>;

    Owner target_;
    std::shared_ptr<const Function> function_;
    MethodBits method_{};
};

// An ordered list of listeners. Invoke calls the listeners it started with: adding or removing one
// meanwhile holds from the next Invoke, but a destroyed target is never called. An exception ends
// the Invoke and reaches its caller.
template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    // Appends the listener, unless an equal one is in the list.
    void Add(Listener listener) {
        if (!listener || Contains(listener)) return;
        List list = LiveListenersExcept(listener);
        list.push_back(std::move(listener));
        listeners_ = std::make_shared<const List>(std::move(list));
    }
    void Remove(const Listener& listener) {
        if (Contains(listener)) {
            listeners_ = std::make_shared<const List>(LiveListenersExcept(listener));
        }
    }
    void Clear() { listeners_.reset(); }

    bool Contains(const Listener& listener) const {
        return Any([&](const Listener& other) { return other == listener; });
    }
    bool Empty() const {
        return !Any([](const Listener&) { return true; });
    }

    void Invoke(Args... args) const {
        if (const auto listeners = listeners_) {
            for (const Listener& listener : *listeners) listener(args...);
        }
    }

private:
    using List = std::vector<Listener>;

    template <class Predicate>
    bool Any(Predicate matches) const {
        if (!listeners_) return false;
        for (const Listener& listener : *listeners_) {
            if (listener && matches(listener)) return true;
        }
        return false;
    }

    List LiveListenersExcept(const Listener& unwanted) const {
        List list;
        if (!listeners_) return list;
        for (const Listener& listener : *listeners_) {
            if (listener && listener != unwanted) list.push_back(listener);
        }
        return list;
    }

    // Replaced on every change, so Invoke needs no copy.
    std::shared_ptr<const List> listeners_;
};

}  // namespace rt
