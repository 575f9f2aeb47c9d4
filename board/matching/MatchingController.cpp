/*
 * Resolves a swap after the two blocks have changed places: first as a combination of the pair,
 * otherwise as a match at each of the two slots. A combination, or a match in at least one slot,
 * costs one move. A swap that makes nothing costs none and is announced with MATCHING_FAIL.
 */
#include "board/matching/MatchingController.h"

#include "blocks/BlockFlamingo.h"
#include "blocks/specials/BlockUFO.h"
#include "board/flow/GameManager.h"
#include "board/input/InputController.h"
#include "board/input/TutorialInput.h"
#include "board/matching/MatchActions.h"
#include "board/matching/MatchFinder.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/SpecialBlock.h"
#include "framework/events/ObserverData.h"
#include "framework/events/SignalManager.h"

namespace lark {
namespace {

template <class Kind>
bool Is(const Block* block) {
    return dynamic_cast<const Kind*>(block);
}

bool CanMix(const Block* block) {
    // An empty slot gives a null block, which is refused here, so callers may pass the result of
    // getBlock() as it is.
    return block && !block->GetBlockCover() &&
           (Is<SpecialBlock>(block) || block->IsMatchingBlock());
}

}  // namespace

void MatchingController::execute(const ObserverData& data) {
    const auto& slots = data.getParams<SlotList>(0);
    TileSlot& first = *slots.at(0);
    TileSlot& second = *slots.at(1);
    if (CheckMixBlock(first, second)) return;

    // Both slots are checked before the results are joined. With the calls inside the `||`, a
    // match in the first slot would leave the one in the second on the board.
    const bool firstMatched = Check(first);
    const bool secondMatched = Check(second);
    if (firstMatched || secondMatched) {
        CheckBringDownBlockOnArrive(first, second);
        IngameDataStorage::Instance()->DecreaseMoveCount();
    } else {
        SignalManager<SlotList>::Notify(MATCHING_FAIL, slots);
    }
}

bool MatchingController::IsMixBlockEnable(const Block* selected, const Block* sub) {
    if (!CanMix(selected) || !CanMix(sub)) return false;
    // A UFO beside a plain block passes; a rocket beside a plain block does not, and that swap
    // goes on to the match search.
    return (Is<SpecialBlock>(selected) && Is<SpecialBlock>(sub)) || Is<BlockUFO>(selected) ||
           Is<BlockUFO>(sub);
}

void MatchingController::CheckTutorialWaitingDrop() {
    ITutorialInput* tutorial =
        GameManager::Instance()->getController<InputController>()->tutorial;
    if (tutorial && tutorial->IsWaitWhileDrop()) tutorial->CompleteCurrentTutorial(false);
}

bool MatchingController::CheckMixBlock(const TileSlot& first, const TileSlot& second) {
    // The blocks are already exchanged, so the one the player moved now stands in the second slot.
    Block* selected = second.getBlock();
    Block* sub = first.getBlock();
    if (!IsMixBlockEnable(selected, sub)) return false;

    // The move is paid here because execute returns right after a mix and never reaches its own
    // decrease.
    IngameDataStorage::Instance()->DecreaseMoveCount();
    ObserverData data;
    data.addParams(selected);
    data.addParams(sub);
    GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::MIX_BLOCK_MAKE, data, false);
    return true;
}

bool MatchingController::Check(TileSlot& slot) {
    const SpecialBlockMakeData match = MatchFinder::FindSwapMatch(slot);
    if (!match.IsMatch()) return false;
    MatchActions::RemoveMathingBlocks(match);
    MatchActions::NotifyCreateFlamingo(match.matchingSlots);
    MatchActions::GoToMakeSpecialBlock(match);
    return true;
}

// A flamingo swapped onto the bottom row never lands there, so it is asked here.
void MatchingController::CheckBringDownBlockOnArrive(const TileSlot& first,
                                                     const TileSlot& second) {
    if (!IngameDataStorage::Instance()->IsBringDownMode()) return;
    if (Is<BlockFlamingo>(first.getBlock())) {
        first.getBlock()->DoDropEndPerform();
    } else if (Is<BlockFlamingo>(second.getBlock())) {
        second.getBlock()->DoDropEndPerform();
    }
}

}  // namespace lark
