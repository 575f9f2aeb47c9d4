#include "board/matching/ComboChecker.h"

#include "board/input/HintController.h"
#include "board/matching/BlockEventType.h"
#include "board/matching/MatchActions.h"
#include "board/matching/MatchBreaker.h"
#include "board/matching/MatchFinder.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/result/LevelResultChecker.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

// Drops that keep matching, such as a spawner of one colour or a rain of rockets, would never give
// the turn back. An open board of four colours makes its own specials and passes this now and then
// (about once in a hundred chains); past it, what lands in a match changes colour instead.
constexpr int kMostCascadesPerTurn = 50;

}  // namespace

void ComboChecker::LevelStart() {
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        slot->AddEventListener(BLOCK_EVENT_TYPE::COMBO_CHECK_ON_DROP_ARRIVE,
                               {this, &ComboChecker::OnBlockArriveDropHandler});
    }
}

void ComboChecker::LevelFinish() {
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        slot->RemoveEventListener(BLOCK_EVENT_TYPE::COMBO_CHECK_ON_DROP_ARRIVE,
                                  {this, &ComboChecker::OnBlockArriveDropHandler});
    }
}

bool ComboChecker::ComboCheckOnLevelStart() {
    const MapDataManager& map = *MapDataManager::Instance();
    bool found = false;
    for (int row = GameDefine::CURRENT_MAX_ROW; row >= GameDefine::CURRENT_MIN_ROW; --row) {
        for (int col = GameDefine::CURRENT_MIN_COL; col <= GameDefine::CURRENT_MAX_COL; ++col) {
            found |= ComboCheck(*map.getTileSlot(col, row));
        }
    }
    return found;
}

bool ComboChecker::ComboCheck(TileSlot& slot) {
    if (LevelResultChecker::currentResult != CURRENT_LEVEL_RESULT::DEFAULT) return false;
    const SpecialBlockMakeData match = MatchFinder::FindCascadeMatch(slot);
    if (!match.IsMatch()) return false;

    IngameDataStorage& level = *IngameDataStorage::Instance();
    if (level.comboCount > kMostCascadesPerTurn) {
        // The count moves on once more, so that the line is written once a turn.
        if (level.comboCount == kMostCascadesPerTurn + 1) {
            rt::LogWarning("The cascade stopped after {0} matches in one turn",
                           kMostCascadesPerTurn);
            level.AddComboCount();
        }
        // Only a match of specials and covered blocks, which nothing can recolour, is still taken.
        if (MatchBreaker::Break(slot, match)) return false;
    }
    hintController->StopTimer();
    level.AddComboCount();
    IsComboForShuffleCheck = true;
    MatchActions::RemoveMathingBlocks(match);
    MatchActions::GoToMakeSpecialBlock(match);
    return true;
}

void ComboChecker::GoToDropCompleteCheckLogic() {
    MatchActions::GoToDropCompleteCheckLogic();
}

void ComboChecker::OnBlockArriveDropHandler(std::string_view, TileSlot& slot) {
    ComboCheck(slot);
}

}  // namespace lark
