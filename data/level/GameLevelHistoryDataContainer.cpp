/*
 * Keeps the results of cleared levels in a list, searched by level number from the front. A new
 * result is merged into the record already there, or appended, and the file is written when the
 * list has changed. Validate stops at the first number out of range.
 */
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

platform::Status GameLevelHistoryDataContainer::Validate() const {
    for (const LevelHistory& history : LevelHistories) {
        for (const auto& checked :
             {InRange("level", history.gid, 1), InRange("stars", history.starPoint, 0, 3),
              InRange("score", history.score, 0)}) {
            if (!checked) return checked;
        }
    }
    return platform::kOk;
}

void GameLevelHistoryDataContainer::SaveHistory(const LevelHistory& data) {
    const auto best = std::ranges::find(LevelHistories, data.gid, &LevelHistory::gid);
    if (best == LevelHistories.end()) {
        LevelHistories.push_back(data);
    } else {
        // With 2 stars and 500 points stored, a result of 1 star and 700 points becomes 2 stars
        // and 700 and is written; 1 star and 400 points changes nothing and skips the write.
        const LevelHistory before = *best;
        best->OverWrite(data);
        if (*best == before) return;
    }
    SaveDataToTextFile();
}

}  // namespace lark
