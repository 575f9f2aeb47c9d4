/*
 * Trims a level list to start at a given level and appends fetched levels to that same list, whose
 * address it keeps between the two calls.
 */
#include "data/level/LevelDataUpdater.h"

#include <algorithm>

#include "data/Saturate.h"

namespace lark {

int LevelDataUpdater::CheckLevelData(int currentGID, int maxLevelCountFromServer,
                                     LevelList& levels) {
    levelDataList_ = &levels;
    levels.erase(levels.begin(), std::ranges::find(levels, currentGID, &LevelData::gid));
    // With 100 levels kept, at most 200 more are asked for.
    const std::int64_t room = MaxLevelCountAtOnce - std::ssize(levels);
    if (room <= 0) return 0;
    // Widened to 64 bits so that the difference of two ints cannot overflow.
    return Saturate(std::min(std::int64_t{maxLevelCountFromServer} - currentGID + 1, room));
}

void LevelDataUpdater::AddNewLevels(const LevelList& newLevels) {
    if (!levelDataList_) return myLog_.LogError("There is no level data");
    if (newLevels.empty()) return myLog_.LogError("There is no new level data");
    levelDataList_->insert(levelDataList_->end(), newLevels.begin(), newLevels.end());
}

}  // namespace lark
