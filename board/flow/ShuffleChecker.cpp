/*
 * Runs as a loop over several frames: search for a move, shuffle if there is none, and search
 * again once the blocks have landed. CheckHost is the head of that loop and OnShuffled leads back
 * to it on the next frame. The loop ends in HandOver, in a forced game over, or when a shuffle
 * sets off a cascade. The shuffle counter lives across the rounds.
 */
#include "board/flow/ShuffleChecker.h"

#include <algorithm>

#include "board/flow/GameManager.h"
#include "board/flow/MoveSearch.h"
#include "board/matching/ComboChecker.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/result/LevelResultChecker.h"
#include "data/DefineValues.h"
#include "framework/events/ObserverData.h"
#include "framework/util/CollectionUtil.h"
#include "runtime/audio/Audio.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr int kMaxReshuffles = 3;
constexpr float kSwingDistance = 0.5f;
constexpr float kSwingSeconds = 0.2f;
constexpr float kFlightSeconds = 0.4f;

bool IsTheSwapEnable(const TileSlot* slot) {
    const Block* block = TileSlot::GetBlockFromTile(slot);
    return block && block->IsDropEnableBlock();
}

// From the top row down, each row from left to right.
SlotList CollectTheShuffleTargetSlots() {
    SlotList slots;
    // Special blocks that do not match keep their place, as do blocks that cannot move.
    for (int row = GameDefine::CURRENT_MAX_ROW; row >= GameDefine::CURRENT_MIN_ROW; --row) {
        for (int col = GameDefine::CURRENT_MIN_COL; col <= GameDefine::CURRENT_MAX_COL; ++col) {
            TileSlot* slot = MapDataManager::Instance()->getTileSlot(col, row);
            if (IsTheSwapEnable(slot) && slot->getBlock()->IsMatchingBlock()) slots.push_back(slot);
        }
    }
    return slots;
}

}  // namespace

void ShuffleChecker::execute(const ObserverData&) {
    // A move that meets the goals wins, even when it leaves the board without a move.
    if (LevelResultChecker::currentResult == CURRENT_LEVEL_RESULT::FINALE ||
        LevelResultChecker::AreGoalsMet()) {
        return HandOver();
    }
    // Reset here and not in CheckHost, which runs again after each shuffle and would otherwise
    // never reach the limit.
    currentShuffleContinueCount_ = 0;
    ComboChecker::IsComboForShuffleCheck = false;
    CheckHost();
}

void ShuffleChecker::CheckHost() {
    if (HasMove()) {
        HandOver();
    } else {
        ShuffleOrGiveUp();
    }
}

// Skips the hand-over for this first search only: after a shuffle OnShuffled goes on to CheckHost,
// which does hand over.
void ShuffleChecker::JustShuffleChec_kNotNextLogic() {
    if (!HasMove()) ShuffleOrGiveUp();
}

bool ShuffleChecker::CheckShuffleContinousCountOver() {
    // Counts first, then compares: the first three calls give false and the fourth gives true, so
    // three shuffles are played before giving up.
    return ++currentShuffleContinueCount_ > kMaxReshuffles;
}

bool ShuffleChecker::IsSwapEnable(const TileSlot* a, const TileSlot* b) {
    return IsTheSwapEnable(a) && IsTheSwapEnable(b);
}

bool ShuffleChecker::HasMove() {
    return MoveSearch().HasMove();
}

void ShuffleChecker::HandOver() {
    DispatchEvent(COMPLETE);
    GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::LEVEL_RESULT_CHECK, {}, true);
}

void ShuffleChecker::ShuffleOrGiveUp() {
    if (CheckShuffleContinousCountOver()) {
        LevelResultChecker::Instance()->ForceGameOverOnCantShuffle();
    } else {
        Shuffle();
    }
}

// All blocks move on one timeline, which also ends when there is nothing to move.
void ShuffleChecker::Shuffle() {
    rt::Audio::Current().Play(DefineValues::SFX_SHUFFLE);
    const SlotList slots = CollectTheShuffleTargetSlots();
    std::vector<Block*> blocks;
    for (TileSlot* slot : slots) {
        blocks.push_back(slot->getBlock());
        // Every slot lets go of its block before any slot takes a new one, because a block's new
        // slot may still hold another.
        slot->disconnectBlock();
    }
    CollectionUtil::Shuffle(blocks);

    const rt::Sequence moves(this);
    // Both lists have the same length, and slot i gets block i of the mixed list. The model
    // changes at once; only the objects travel later.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->connectBlock(*blocks[i]);
        rt::GameObject& block = blocks[i]->gameObject();
        const rt::Vec3 from = block.position();
        const rt::Vec3 to = slots[i]->gameObject().position();
        // A short step away from the target first: a block going from x 0 to x 3 backs off to
        // -0.5, then flies. All blocks start together, so the whole takes 0.2 + 0.4 = 0.6 seconds
        // however many there are.
        const rt::Vec3 swing = from - (to - from).Normalized() * kSwingDistance;
        moves.Insert(0, rt::tween::Move(block, swing, kSwingSeconds));
        moves.Insert(kSwingSeconds, rt::tween::Move(block, to, kFlightSeconds));
    }
    // The slots are captured by copy, since the local list is gone when the timeline ends.
    moves.OnComplete([this, slots] { OnShuffled(slots); });
}

void ShuffleChecker::OnShuffled(const SlotList& slots) {
    for (const TileSlot* slot : slots) {
        Block* block = slot->getBlock();
        if (block) block->gameObject().localPosition = slot->gameObject().localPosition;
    }
    // A separate loop, so that each block sits on its slot before the first check for matches.
    for (TileSlot* slot : slots) slot->ComboCheck();

    // A cascade has started a chain of its own, which comes back to this step.
    if (!ComboChecker::IsComboForShuffleCheck) rt::OnNextFrame(this, [this] { CheckHost(); });
}

}  // namespace lark
