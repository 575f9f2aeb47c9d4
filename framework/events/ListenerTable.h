/*
 * Keeps one event per name and forwards each call to it. Only Add creates an event; for an unknown
 * name the other calls do nothing, or report no listener.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/core/Event.h"

namespace lark {

// Lists of listeners by name, each with the manners of rt::Event.
template <class... Args>
class ListenerTable {
public:
    using Listener = rt::Delegate<Args...>;

    void Add(std::string_view name, Listener listener) {
        events_[std::string(name)].Add(std::move(listener));
    }

    void Remove(std::string_view name, const Listener& listener) {
        if (const auto found = events_.find(name); found != events_.end()) {
            found->second.Remove(listener);
        }
    }

    // Keeps the map entry, because erasing it would destroy the event even while a listener called
    // by it is clearing its own name.
    void Clear(std::string_view name) {
        if (const auto found = events_.find(name); found != events_.end()) found->second.Clear();
    }

    bool HasListener(std::string_view name) const {
        const auto found = events_.find(name);
        return found != events_.end() && !found->second.Empty();
    }

    void Invoke(std::string_view name, Args... args) const {
        if (const auto found = events_.find(name); found != events_.end()) {
            found->second.Invoke(args...);
        }
    }

private:
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, rt::Event<Args...>, std::less<>> events_;
};

}  // namespace lark
