/*
 * Applies a found match to the board: splash, score and breaking first, then the obstacles around
 * it and the special block. Callers run RemoveMathingBlocks before GoToMakeSpecialBlock, and later
 * steps are started through GameManager's logic sequence.
 */
#include "board/matching/MatchActions.h"

#include <algorithm>

#include "board/drop/BlockSpawner.h"
#include "board/flow/GameManager.h"
#include "board/flow/TurnCompleteController.h"
#include "board/matching/MatchingAroundObstacleController.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "board/result/ScoreController.h"
#include "framework/events/ObserverData.h"
#include "framework/events/SignalManager.h"
#include "runtime/core/Random.h"

namespace lark::MatchActions {
namespace {

bool HasSplashTile(std::span<TileSlot* const> slots) {
    return std::ranges::any_of(slots, &TileSlot::IsSplashTile);
}

}  // namespace

void RemoveMathingBlocks(const SpecialBlockMakeData& match) {
    // Decided once for the whole match, before the loop adds splash tiles of its own.
    const bool spreads =
        IngameDataStorage::Instance()->IsSpashMode() && HasSplashTile(match.matchingSlots);
    for (TileSlot* slot : match.matchingSlots) {
        if (spreads) slot->AddSplashTile();
        if (match.match_type != MATCHING_TYPE::DEFAULT) continue;
        // Added per slot, so a DEFAULT match of three scores MATCHING_SCORE three times.
        ScoreController::Instance()->AddComboScore(GameDefine::MATCHING_SCORE);
        slot->OnMatching();
    }
}

void GoToMakeSpecialBlock(const SpecialBlockMakeData& match) {
    MatchingAroundObstacleController::Instance()->Check(match.matchingSlots);
    ObserverData data;
    data.addParams(match);
    GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::SPECIAL_BLOCK_MAKE, data, false);
}

void CheckSplashMode(std::span<TileSlot* const> slots) {
    if (!HasSplashTile(slots)) return;
    // One splash tile among three slots is enough for AddSplashTile to run on all three.
    for (TileSlot* slot : slots) slot->AddSplashTile();
}

void NotifyCreateFlamingo(std::span<TileSlot* const> slots) {
    int& allowance = TurnCompleteController::LEFT_FLAMINGO_COUNT;
    if (!IngameDataStorage::Instance()->IsBringDownMode() || allowance <= 0) return;
    --allowance;
    // Needs at least one slot, since an empty list has nothing to pick from.
    const TileSlot& slot = *slots[rt::Random().Range(0, static_cast<int>(slots.size()))];
    SignalManager<int>::Notify(BlockSpawner::SIGNAL_START_CREATE_FLAMINGO, slot.col());
}

void GoToDropCompleteCheckLogic() {
    GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::DROP, {}, false);
}

}  // namespace lark::MatchActions
