#pragma once

#include <optional>
#include <vector>

#include "data/DataContainerBase.h"
#include "data/level/LevelData.h"

namespace lark {

// The best result of every level cleared.
class GameLevelHistoryDataContainer : public DataContainerBase {
public:
    GameLevelHistoryDataContainer();

    std::optional<LevelHistory> GetHistory(int gid) const;
    // Records a result, and writes the file when it is a first or a better one.
    void SaveHistory(const LevelHistory& data);

    void MapFields(platform::json::Fields& fields) override { JSON_FIELDS(fields, LevelHistories); }
    std::vector<std::string_view> RequiredMembers() const override { return {"/LevelHistories"}; }
    platform::Status Validate() const override;

    std::vector<LevelHistory> LevelHistories;
};

}  // namespace lark
