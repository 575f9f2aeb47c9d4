#include "data/level/GameLevelHistoryDataContainer.h"

#include <algorithm>

#include "data/DefineValues.h"

namespace lark {

GameLevelHistoryDataContainer::GameLevelHistoryDataContainer()
    : DataContainerBase(DefineValues::LevelHistoryDataCompression,
                        DefineValues::DEF_LevelHistoryDataCacheFileName) {}

std::optional<LevelHistory> GameLevelHistoryDataContainer::GetHistory(int gid) const {
    const auto found = std::ranges::find(LevelHistories, gid, &LevelHistory::gid);
    if (found == LevelHistories.end()) return std::nullopt;
    return *found;
}

void GameLevelHistoryDataContainer::SaveHistory(const LevelHistory& data) {
    const auto best = std::ranges::find(LevelHistories, data.gid, &LevelHistory::gid);
    if (best == LevelHistories.end()) {
        LevelHistories.push_back(data);
    } else {
        const LevelHistory before = *best;
        best->OverWrite(data);
        if (*best == before) return;
    }
    SaveDataToTextFile();
}

}  // namespace lark
