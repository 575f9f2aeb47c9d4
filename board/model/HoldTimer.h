#pragma once

#include <string_view>

#include "framework/core/TimeManager.h"

namespace lark {

// The countdown behind a slot's lock and a block's pause. Several effects may hold the same thing
// at once, so a running countdown is only ever extended. `onTick` is told the time left and removes
// the key when none is; the key also goes with the listener's target.
inline void StartOrExtendHold(std::string_view key, float duration,
                              const TimeCounter::ListenerDelegate& onTick) {
    constexpr float kTickSeconds = 0.1f;
    if (!TimeManager::Contain(key)) {
        TimeManager::Add(key, duration, kTickSeconds, onTick.target());
        TimeManager::AddTickListener(key, onTick);
    } else if (duration > TimeManager::getRemainTime(key)) {
        TimeManager::RefreshTime(key, duration);
    }
}

}  // namespace lark
