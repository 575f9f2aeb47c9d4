#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/events/ListenerTable.h"
#include "runtime/core/Behaviour.h"

namespace lark {

// A behaviour that sends named events to those who listen on it. A listener is given the event's
// name and the payload, if any; it is listed once however often it is added, and a dispatch calls
// the listeners it started with.
template <class... Payload>
class BasicEventDispatcher : public rt::Behaviour {
public:
    using ListenerDelegate = rt::Delegate<std::string_view, Payload...>;

    void AddEventListener(std::string_view type, ListenerDelegate listener) {
        listeners_.Add(type, std::move(listener));
    }
    void RemoveEventListener(std::string_view type, const ListenerDelegate& listener) {
        listeners_.Remove(type, listener);
    }
    bool HasEventListener(std::string_view type) const { return listeners_.HasListener(type); }
    void DispatchEvent(std::string_view type, Payload... payload) {
        listeners_.Invoke(type, type, payload...);
    }

private:
    ListenerTable<std::string_view, Payload...> listeners_;
};

// Listeners are `void (std::string_view type, T& eventObject)`.
template <class T>
using EventDispatcherGeneric = BasicEventDispatcher<T&>;

// Listeners are `void (std::string_view type)`.
class EventDispatcher : public BasicEventDispatcher<> {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SELECT = "select";

    void DispatchEvent(std::string_view type) {
        currentTarget = &gameObject();
        BasicEventDispatcher::DispatchEvent(type);
    }

    // Names this object's event apart from the same event of every other dispatcher.
    std::string GetEventType(std::string_view type) const {
        return std::string(type) + std::to_string(id());
    }

    // This behaviour's own object, from its first dispatch on.
    rt::GameObject* currentTarget = nullptr;
};

}  // namespace lark
