/*
 * Delivers named signals through one static table per payload type. Sender and listener must agree
 * on both the name and T: the same name sent with another type goes to another table and does not
 * reach them. A signal without listeners is dropped, not kept for later ones.
 */
#pragma once

#include <string_view>
#include <utility>

#include "framework/events/ListenerTable.h"
#include "runtime/core/Static.h"

namespace lark {

namespace SignalTypes {
inline constexpr const char* UPDATE_GOAL_BLOCK_DISPLAY = "Update_goal_block_display";
inline constexpr const char* IN_CREASE_MOVE_COUNT = "in_crease_move_count";
inline constexpr const char* LOCK_SPAWNER = "lock_spawner";
}  // namespace SignalTypes

template <class T>
using SignalEvent = rt::Event<const T&>;

// Game-wide signals by name, with one table per payload type. They outlive scenes.
template <class T>
class SignalManager {
public:
    using Listener = typename SignalEvent<T>::Listener;

    static void AddListener(std::string_view signalName, Listener listener) {
        Signals().Add(signalName, std::move(listener));
    }
    static void RemoveListener(std::string_view signalName, const Listener& listener) {
        Signals().Remove(signalName, listener);
    }
    // Clears the name in the table of this T only.
    static void RemoveAllListener(std::string_view signalName) { Signals().Clear(signalName); }
    static void Notify(std::string_view signalName, const T& data) {
        Signals().Invoke(signalName, data);
    }

private:
    static ListenerTable<const T&>& Signals() {
        // Asked for once per T; later calls reuse the reference.
        static auto& signals = rt::Static<ListenerTable<const T&>>();
        return signals;
    }
};

}  // namespace lark
