/*
 * Keeps a stock of lives that refills by wall-clock time. Nothing ticks here: an update compares
 * the current Unix time with lastUpdatedDate, grants the lives that are due and stores what is
 * left of the wait. remainTime therefore has a meaning only together with lastUpdatedDate, and the
 * two change together.
 */
#include "data/player/LifeInfo.h"

#include <algorithm>

#include "data/GlobalFunctions.h"
#include "data/Saturate.h"

namespace lark {
namespace {

constexpr std::int64_t kSecondsPerLife = DefineValues::LIFE_GENERATION_TIME;
// Far beyond any real date, and far from where date arithmetic would overflow.
constexpr std::int64_t kLatestDate = std::int64_t{1} << 40;

}  // namespace

void LifeInfo::UpdateLifeInfo() {
    const std::int64_t now = GlobalFunctions::UnixNow();
    const std::int64_t elapsed = lastUpdatedDate < 0 ? 0 : now - lastUpdatedDate;
    if (unlimitedLifeEndDate < now) unlimitedLifeEndDate = kNoDate;

    // A clock that was turned back takes no life away; it only lengthens the wait.
    std::int64_t gained = std::max<std::int64_t>(elapsed / kSecondsPerLife, 0);
    // If a life took 1800 seconds, 4000 elapsed with 300 to wait would give 2 whole lives and a
    // rest of 400. 300 - 400 is -100, so a third life is due and the next wait is 1700.
    std::int64_t wait = remainTime - elapsed % kSecondsPerLife;
    if (wait <= 0) {
        ++gained;
        wait += kSecondsPerLife;
    }
    remainTime = Saturate(wait);
    // Must follow the line above: reaching the maximum puts remainTime back to a whole period.
    AddLife(Saturate(gained));

    lastUpdatedDate = now;
    onUpdateLifeCount();
}

void LifeInfo::UpdateLastDate() {
    lastUpdatedDate = GlobalFunctions::UnixNow();
}

void LifeInfo::SetAsMaxLife() {
    lastUpdatedDate = kNoDate;
    life_count = DefineValues::MAX_LIFE;
    remainTime = DefineValues::LIFE_GENERATION_TIME;
}

void LifeInfo::AddLife(int n) {
    life_count = SaturatingAdd(life_count, n);
    if (IsFull()) SetAsMaxLife();
}

bool LifeInfo::UseLife() {
    if (GetUnlimitedTimeLeft() > 0) return true;
    if (life_count <= 0) return false;
    if (IsFull()) UpdateLifeInfo();  // The wait for this life starts now.
    --life_count;
    return true;
}

void LifeInfo::AddUnlimitedLife(int seconds) {
    // Running time is extended, while an end date in the past counts as now, so the seconds are
    // granted in full.
    unlimitedLifeEndDate = std::max(unlimitedLifeEndDate, GlobalFunctions::UnixNow()) + seconds;
}

int LifeInfo::GetSecondsSInceLastSaved() const {
    if (lastUpdatedDate < 0) return remainTime;
    return SaturatingAdd(remainTime, lastUpdatedDate - GlobalFunctions::UnixNow());
}

std::int64_t LifeInfo::GetUnlimitedTimeLeft() const {
    return unlimitedLifeEndDate - GlobalFunctions::UnixNow();
}

int LifeInfo::GetRemainTimeToFull() const {
    if (IsFull()) return 0;
    const std::int64_t livesAfterTheNext = std::int64_t{DefineValues::MAX_LIFE} - 1 - life_count;
    return SaturatingAdd(remainTime, livesAfterTheNext * kSecondsPerLife);
}

void LifeInfo::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, life_count, remainTime, unlimitedLifeEndDate, lastUpdatedDate);
    if (!fields.IsReading()) return;
    // Bounds what a record can bring in, so that date differences stay within 64 bits.
    unlimitedLifeEndDate = std::clamp(unlimitedLifeEndDate, kNoDate, kLatestDate);
    lastUpdatedDate = std::clamp(lastUpdatedDate, kNoDate, kLatestDate);
}

}  // namespace lark
