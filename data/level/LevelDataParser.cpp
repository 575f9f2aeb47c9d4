/*
 * Checks a level record and then spreads its contents over the shared state that the board uses.
 * Parse first turns the record into a LevelLayout; once that has succeeded it stores the layout
 * and the record, which the private steps read to fill the map's drop tables and the goal counts.
 * The static checks sort codes by their prefix.
 */
#include "data/level/LevelDataParser.h"

#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/level/LevelCodes.h"
#include "framework/util/CollectionUtil.h"
#include "runtime/core/Log.h"

namespace lark {

bool LevelDataParser::Parse(std::shared_ptr<LevelData> levelData) {
    if (!levelData) {
        rt::LogError("There is no level to play");
        return false;
    }
    // Everything that can refuse the record happens here, before any shared state is touched, so a
    // refused level leaves the previous one in place.
    platform::Result<LevelLayout> layout =
        LevelLayout::Parse(*levelData, BlockTables::Shipped(), isKindBuilt);
    if (!layout) {
        rt::LogError("Level {0} cannot be played: {1}", levelData->gid, layout.error());
        return false;
    }

    layout_ = std::move(*layout);
    _levelData = std::move(levelData);
    GlobalDataStorage::Instance()->loadLevelData = _levelData;
    rt::Log("{0}", platform::json::Write(*_levelData));

    ParseDefaultDropBlocks();
    ParseDropRate();
    ParseGoalDatas();
    ParseBringDownMaxCount();
    return true;
}

void LevelDataParser::ParseDefaultDropBlocks() const {
    MapDataManager::Instance()->dicDefaultDropBlocks = layout_.fixedDrops;
}

void LevelDataParser::ParseDropRate() const {
    MapDataManager& map = *MapDataManager::Instance();
    // The map outlives a level, and the loop below appends and adds up, so what the last level
    // left has to go first.
    map.dicDropRate.clear();
    map.allDropBlocks.clear();
    map.allDropBlockCodeAndCount.clear();
    map.dropGeneralBlockTotalPercent = 0;
    for (int column = 0; column < std::ssize(layout_.dropRates); ++column) {
        // The lookup creates the column's entry even when its group is empty.
        std::vector<BlockCodeAndCount>& rates = map.dicDropRate[column];
        for (const auto& [code, weight] : layout_.dropRates[column]) {
            rates.push_back({code, weight});
            CollectionUtil::AddUnique(map.allDropBlocks, code);
            CollectionUtil::AddUnique(map.allDropBlockCodeAndCount, rates.back());
            // The sum fits an int because the layout refuses a record whose weights total more
            // than INT_MAX.
            map.dropGeneralBlockTotalPercent += weight;
        }
    }
}

void LevelDataParser::ParseGoalDatas() const {
    GoalCounts& goals = IngameDataStorage::Instance()->goalBlocks;
    goals.clear();
    for (const auto& [code, count] : layout_.goals) goals[code] = count;
}

void LevelDataParser::ParseBringDownMaxCount() const {
    IngameDataStorage::Instance()->bringDownMaxCount = _levelData->bringdown_max_count;
}

bool LevelDataParser::CheckSofa(std::string_view code) {
    return LevelCodes::IsSofa(code);
}

bool LevelDataParser::CheckToaster(std::string_view code) {
    return code.starts_with(GameDefine::BLOCK_TOASTER_DEFAULT_CODE);
}

bool LevelDataParser::CheckPudding(std::string_view code) {
    return code.starts_with(GameDefine::BLOCK_PUDDING_DEFAULT_CODE);
}

bool LevelDataParser::CheckRope(std::string_view code) {
    return code.starts_with(GameDefine::BLOCK_ROPE_DEFAULT_CODE);
}

bool LevelDataParser::CheckWood(std::string_view code) {
    // A code of fewer than three characters is not taken for wood, even if the prefix matches.
    return code.size() >= 3 && code.starts_with(GameDefine::BLOCK_WOOD_DEFAULT_CODE);
}

}  // namespace lark
