#pragma once

#include <memory>
#include <vector>

#include "data/level/LevelData.h"
#include "framework/core/TLog.h"

namespace lark {

using LevelList = std::vector<std::shared_ptr<LevelData>>;

// Keeps a level list to a window that starts at the player's level.
class LevelDataUpdater {
public:
    static constexpr int MaxLevelCountAtOnce = 300;

    // Drops the levels before `currentGID` (all of them when it is not listed) and answers how many
    // to fetch. The list must outlive any later AddNewLevels.
    int CheckLevelData(int currentGID, int maxLevelCountFromServer, LevelList& levels);
    // Appends to the list last checked.
    void AddNewLevels(const LevelList& newLevels);

private:
    TLog myLog_{"LevelDataUpdater"};
    LevelList* levelDataList_ = nullptr;
};

}  // namespace lark
