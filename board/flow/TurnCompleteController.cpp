/*
 * Closes a turn by clearing the combo count, refreshing the flamingo allowance and only then
 * declaring the board idle. Listeners of the event therefore already see the new values. The hint
 * timer starts last.
 */
#include "board/flow/TurnCompleteController.h"

#include <algorithm>

#include "blocks/BlockFlamingo.h"
#include "board/input/HintController.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"

namespace lark {

void TurnCompleteController::LevelStart() {
    // Read before the count below, which is capped by it.
    bringDownMaxCount_ = IngameDataStorage::Instance()->bringDownMaxCount;
    IS_TURN_COMPLETE = true;
    CheckBringDownObjectCount();
}

void TurnCompleteController::LevelFinish() {
    IS_TURN_COMPLETE = false;
}

void TurnCompleteController::execute(const ObserverData&) {
    IngameDataStorage::Instance()->ClearComboCount();
    CheckBringDownObjectCount();
    IS_TURN_COMPLETE = true;
    DispatchEvent(TURN_COMPLETE_EVENT);
    hintController->StartTimer();
}

void TurnCompleteController::CheckBringDownObjectCount() {
    const IngameDataStorage& level = *IngameDataStorage::Instance();
    // In other modes the allowance keeps its last value.
    if (!level.IsBringDownMode()) return;

    const GoalCounts& goals = level.collectGoals;
    const char* code = GameDefine::BLOCK_FLAMINGO;
    // With a cap of 3, a goal of 5 and one flamingo on the board, min(3, 5) - 1 leaves 2. A
    // missing goal counts as 0.
    const int wanted = std::min(bringDownMaxCount_, goals.contains(code) ? goals.at(code) : 0);
    const auto onBoard =
        std::ranges::count_if(MapDataManager::Instance()->GetAllSlots(), [](const TileSlot* slot) {
            return dynamic_cast<const BlockFlamingo*>(slot->getBlock()) != nullptr;
        });
    LEFT_FLAMINGO_COUNT = std::max(0, wanted - static_cast<int>(onBoard));
}

}  // namespace lark
