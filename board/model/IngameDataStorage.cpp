/*
 * Keeps the moves and goals of the attempt being played. LevelStart copies the wanted goals into
 * the remaining ones, and CollectGoal counts only that copy down, so the wanted list still tells
 * which codes are goals. The shown count is updated by a separate signal.
 */
#include "board/model/IngameDataStorage.h"

#include <algorithm>

#include "board/result/ScoreManager.h"
#include "data/GlobalDataStorage.h"
#include "data/level/LevelData.h"
#include "framework/events/SignalManager.h"
#include "level_ui/GoalCollectingData.h"
#include "runtime/core/Error.h"

namespace lark {

void IngameDataStorage::LevelStart() {
    loadedLevelData = GlobalDataStorage::Instance()->loadLevelData;
    if (!loadedLevelData) throw rt::Error("There is no level to start");
    moveCount.Set(loadedLevelData->move);
    currentGameModeID = loadedLevelData->game_mode;
    collectGoals = goalBlocks;
}

void IngameDataStorage::DecreaseMoveCount() {
    // Stops at zero: 3 gives 2, while 0 is raised to 1 and gives 0 again.
    moveCount.Set(std::max(moveCount.Get(), 1) - 1);
}

bool IngameDataStorage::IsCollectingCompleteThisBlock(std::string_view code) const {
    // The goal test comes first because at() throws for a missing code.
    return IsGoalBlock(code) && collectGoals.at(code) <= 0;
}

void IngameDataStorage::CollectGoal(std::string_view code, bool isDisplayUpdateRightNow) {
    if (!IsGoalBlock(code)) return;
    int& remaining = collectGoals[code];
    remaining = std::max(remaining, 1) - 1;
    if (isDisplayUpdateRightNow) UpdateGoalDisplay(code);
}

// The record asks for one spread; what the level asks for is every slot that can still take a tile.
void IngameDataStorage::SetSplashGoalCount(int count) {
    // The test matters, since indexing would add the code and make it a goal.
    if (IsGoalBlock(GameDefine::TILE_SPLASH_CODE)) goalBlocks[GameDefine::TILE_SPLASH_CODE] = count;
    collectGoals[GameDefine::TILE_SPLASH_CODE] = count;
}

void IngameDataStorage::UpdateGoalDisplay(std::string_view code) {
    SignalManager<GoalCollectingData>::Notify(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY,
                                              {std::string(code), -1});
}

LevelResultData IngameDataStorage::GetResultData(bool isSuccess) {
    // Members not named here return to their defaults on each call.
    levelResultData = {.isSuccess = isSuccess,
                       .level = loadedLevelData ? loadedLevelData->gid : 0,
                       .score = ScoreManager::Instance()->totalScore().Get(),
                       .move = moveCountBeforeFinale};
    return levelResultData;
}

}  // namespace lark
