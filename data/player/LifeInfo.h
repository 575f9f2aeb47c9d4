#pragma once

#include <cstdint>

#include "data/DefineValues.h"
#include "platform/json/Json.h"
#include "runtime/core/Event.h"

namespace lark {

// The stored lives. They refill by the calendar, so time outside the game counts. Dates are Unix
// times in seconds.
struct LifeInfo {
    static constexpr std::int64_t kNoDate = -1;

    int life_count = DefineValues::MAX_LIFE;
    int remainTime = DefineValues::LIFE_GENERATION_TIME;  // To the next life, from lastUpdatedDate.
    std::int64_t unlimitedLifeEndDate = kNoDate;
    std::int64_t lastUpdatedDate = kNoDate;
    rt::Delegate<> onUpdateLifeCount;  // Told at the end of every UpdateLifeInfo.

    bool IsFull() const { return life_count >= DefineValues::MAX_LIFE; }

    // Grants the lives that have come back since the last update.
    void UpdateLifeInfo();
    void UpdateLastDate();
    void SetAsMaxLife();
    void AddLife(int n);
    // False when there is none to use. Free while unlimited lives run.
    bool UseLife();
    void AddUnlimitedLife(int seconds);

    // The seconds until the next life.
    int GetSecondsSInceLastSaved() const;
    // Negative when there are no unlimited lives.
    std::int64_t GetUnlimitedTimeLeft() const;
    int GetRemainTimeToFull() const;

    void MapFields(platform::json::Fields& fields);
};

}  // namespace lark
