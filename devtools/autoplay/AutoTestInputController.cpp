/*
 * Finds the swaps of neighbouring blocks that would do something on the current board and plays
 * one of them. Update waits for the player's turn and calls Check, which has FindSwaps fill one
 * list per class and then hands a random entry of the first list that isn't empty to Play. To
 * judge a swap, the code really exchanges the two blocks on the model, measures the lines and
 * squares around them, and exchanges them back. Play exchanges them for good, animates the move
 * and starts the matching step at the end of the tween. The scan and the measuring share the map
 * pointer and the scratch lists.
 */
#include "devtools/autoplay/AutoTestInputController.h"

#include "board/flow/GameManager.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/HintController.h"
#include "board/input/InputController.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/BlockRef.h"
#include "board/pieces/SpecialBlock.h"
#include "data/GameDefine.h"
#include "framework/events/ObserverData.h"
#include "framework/popup/PopupManager.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kSwap = GameDefine::SWAP_DURATION;
constexpr rt::Vec3 kMarked{1.2f, 1.2f, 1};
constexpr rt::Vec3 kPlain{1, 1, 1};
// Sets the stream of choices apart from the run's other streams of the same seed.
constexpr std::uint64_t kStreamOfChoices = 0x6175746f706c6179;

bool HoldsBlock(const TileSlot* slot) {
    return slot && !slot->IsEmpty();
}

bool HoldsSwappableSpecial(const TileSlot* slot) {
    if (!HoldsBlock(slot)) return false;
    const Block* block = slot->getBlock();
    return dynamic_cast<const SpecialBlock*>(block) && block->IsDropEnableBlock();
}

// Coloured special blocks are matching blocks too, but a special swapped with a block fires
// instead of matching: such a pair is no candidate.
bool HoldsSwappableMatchingBlock(const TileSlot* slot) {
    if (!HoldsBlock(slot)) return false;
    const Block* block = slot->getBlock();
    return block->IsDropEnableBlock() && block->IsMatchingBlock() &&
           !dynamic_cast<const SpecialBlock*>(block);
}

// Both hold matching blocks of one colour.
bool Matches(const TileSlot& key, const TileSlot* other) {
    // The key's block is dereferenced without a test, so the key must hold one. CheckMatch makes
    // sure of that before it calls RunFrom.
    return HoldsBlock(other) && key.getBlock()->IsMatchingBlock() &&
           other->getBlock()->IsMatchingBlock() && key.Matching_code() == other->Matching_code();
}

}  // namespace

// False as soon as one side is a special block. Two specials are taken by CheckPair before it asks
// this.
bool AutoTestInputController::IsSwapEnable(const TileSlot* first, const TileSlot* second) {
    return HoldsSwappableMatchingBlock(first) && HoldsSwappableMatchingBlock(second);
}

// Play clears IS_TURN_COMPLETE, so this turns false with the swap and Update stays idle until the
// turn is marked complete again.
bool AutoTestInputController::IsPlayersTurn() {
    const GameManager* level = GameManager::Instance();
    if (!level || level->currentState != IN_GAME_STATE::PLAYING) return false;
    const InputController* input = level->getController<InputController>();
    return input && TurnCompleteController::IS_TURN_COMPLETE &&
           input->CurrentState == INPUT_STATE::DEFAULT &&
           !PopupManager::Instance()->GetActivePopup();
}

void AutoTestInputController::Update() {
    if (autoPlay && IsPlayersTurn()) Check();
}

bool AutoTestInputController::Check() {
    FindSwaps();
    // Index 0 is the best class, so the first list with an entry decides, and the break keeps it
    // to one swap per call.
    for (const auto& list : _allMatchingEnableSlots) {
        if (list.empty()) continue;
        // Seeded on the first choice and kept from then on: the same run seed gives the same
        // sequence of draws.
        if (!random_) random_.emplace(rt::Runtime::Current().seed() ^ kStreamOfChoices);
        // The upper bound handed over is the list's size, which is one past the last index, so the
        // pick counts on Range leaving its upper bound out.
        Play(list[random_->Range(0, static_cast<int>(list.size()))]);
        break;
    }
    return true;
}

void AutoTestInputController::FindSwaps() {
    if (!_mapDataManager) _mapDataManager = MapDataManager::Instance();
    for (auto& list : _allMatchingEnableSlots) list.clear();
    // A scan forgets the last swap too, so after a Check that found nothing lastSwap is empty.
    lastSwap_.reset();
    const MapDataManager& map = *_mapDataManager;
    for (int row = GameDefine::CURRENT_MAX_ROW; row >= GameDefine::CURRENT_MIN_ROW; --row) {
        for (int col = GameDefine::CURRENT_MIN_COL;
             col <= GameDefine::CURRENT_MAX_COL + GameDefine::CURRENT_MIN_COL; ++col) {
            TileSlot* slot = map.getTileSlot(col, row);
            // Looking right and down is enough to meet each neighbouring pair once: (3,4) and
            // (4,4) are tried from (3,4) and not again from (4,4).
            CheckPair(slot, map.getTileSlot(col + 1, row));
            CheckPair(slot, map.getTileSlot(col, row - 1));
        }
    }
}

void AutoTestInputController::CheckPair(TileSlot* first, TileSlot* second) {
    if (!first || !second) return;
    // Two specials go in without a trial, as one entry. A pair of plain blocks is tried from both
    // ends and can give two entries, perhaps in different classes.
    if (HoldsSwappableSpecial(first) && HoldsSwappableSpecial(second)) {
        _allMatchingEnableSlots[MIX].push_back({first, second});
        return;
    }
    if (!IsSwapEnable(first, second)) return;
    // The trial works on the real slots. CheckMatch stores slots and not blocks, so its entries
    // still hold after the second Exchange, which must run before anything else looks at the
    // board.
    Exchange(*first, *second);
    CheckMatch(*first, *second);
    CheckMatch(*second, *first);
    Exchange(*first, *second);
}

void AutoTestInputController::Exchange(TileSlot& first, TileSlot& second) {
    // Both slots must hold a block. The references are taken first because the slots let go of
    // their blocks next, and both let go before either takes its new one.
    Block& a = *first.getBlock();
    Block& b = *second.getBlock();
    first.disconnectBlock();
    second.disconnectBlock();
    first.connectBlock(b);
    second.connectBlock(a);
}

int AutoTestInputController::RunFrom(const TileSlot& key, int dCol, int dRow,
                                     std::vector<Block*>& blocks) const {
    int count = 0;
    // Starts one step away, so the key isn't counted. The run ends at the first slot that is null,
    // empty or of another colour.
    for (int step = 1;; ++step) {
        const TileSlot* next =
            _mapDataManager->getTileSlot(key.col() + dCol * step, key.row() + dRow * step);
        if (!Matches(key, next)) return count;
        blocks.push_back(next->getBlock());
        ++count;
    }
}

// Judges the match around the key after the trial exchange, when the key already holds the block
// that came from the partner.
void AutoTestInputController::CheckMatch(TileSlot& key, TileSlot& partner) {
    const Block* block = key.getBlock();
    if (!block || !block->IsDropEnableBlock() ||
        !(block->IsMatchingBlock() || dynamic_cast<const SpecialBlock*>(block))) {
        return;
    }
    _rowCheckList.assign(1, key.getBlock());
    _colCheckList.assign(1, key.getBlock());
    // The 1 is the key's own block. With matches two to the left and one to the right, a = 1 + 2 +
    // 1 = 4, a ROCKET if the column adds nothing better.
    const int a = 1 + RunFrom(key, -1, 0, _rowCheckList) + RunFrom(key, 1, 0, _rowCheckList);
    const int b = 1 + RunFrom(key, 0, -1, _colCheckList) + RunFrom(key, 0, 1, _colCheckList);
    int type = -1;
    // The order of the tests settles overlaps: a = 5 with b = 3 is WILD and not TNT, a = 4 with b
    // = 3 is TNT and not ROCKET, and a line of three that also closes a square is BOOMERANG and
    // not BASIC.
    if (a >= 5 || b >= 5) {
        type = WILD;
    } else if (a >= 3 && b >= 3) {
        type = TNT;
    } else if (a >= 4 || b >= 4) {
        type = ROCKET;
    } else if (Is2By2(key)) {
        type = BOOMERANG;
    } else if (a >= 3 || b >= 3) {
        type = BASIC;
    }
    if (type >= 0) _allMatchingEnableSlots[type].push_back({&key, &partner});
}

bool AutoTestInputController::Is2By2(TileSlot& key) {
    const std::string& code = key.Matching_code();
    // Two empty codes would compare as equal, so a key without a code makes no square.
    if (code.empty()) return false;
    using Query = SlotList& (MapDataManager::*)(TileSlot&, SlotList&) const;
    // The key can be any corner of a square, hence four queries, all filling the same scratch
    // list. The test for four slots counts on each query starting that list afresh.
    for (const Query query :
         {&MapDataManager::GetRightUnderClockWiseTile, &MapDataManager::GetRightTopClockWiseTile,
          &MapDataManager::GetLeftUnderClockWiseTile, &MapDataManager::GetLeftTopClockWiseTile}) {
        (_mapDataManager->*query)(key, checkedTileFor2by2);
        if (checkedTileFor2by2.size() != 4) continue;
        bool all = true;
        // Entry 0 is not compared. Entries 1 to 3 must hold matching blocks with the key's code.
        for (std::size_t i = 1; i < checkedTileFor2by2.size() && all; ++i) {
            const TileSlot* other = checkedTileFor2by2[i];
            all = HoldsBlock(other) && other->getBlock()->IsMatchingBlock() &&
                  other->Matching_code() == code;
        }
        if (all) return true;
    }
    return false;
}

// As the player's swap: the turn is taken, the hint stops, and the matching step starts when the
// second block has arrived.
void AutoTestInputController::Play(const MatchingEnableSlotData& swap) {
    // A copy, since the argument refers into a list that the next FindSwaps clears.
    lastSwap_ = swap;
    ++swapsPlayed_;
    TileSlot& first = *swap.owenr;
    TileSlot& second = *swap.sub;
    // Closes the turn before the animation starts, or the next Update would play another swap on
    // top of this one.
    TurnCompleteController::IS_TURN_COMPLETE = false;
    InputController* input = GameManager::Instance()->getController<InputController>();
    input->turnStarter = TURN_STARTER::SWAP;
    if (input->hintController) input->hintController->StopTimer();
    Exchange(first, second);

    // Read after the exchange: if first held A and second held B, arriving is B and moved is A.
    // The model is already final here and the tweens only bring the picture after it.
    Block& arriving = *first.getBlock();
    Block& moved = *second.getBlock();
    arriving.DropPause();
    moved.DropPause();
    rt::tween::LocalMove(arriving.gameObject(), first.gameObject().localPosition, kSwap)
        .SetOwner(this);
    // The block jumps to 1.2, keeps that size for the first half and shrinks to 1 in the second,
    // so the scaling ends together with the move.
    moved.gameObject().localScale = kMarked;
    rt::Sequence(this)
        .Append(rt::tween::Scale(moved.gameObject(), kMarked, kSwap * 0.5f))
        .Append(rt::tween::Scale(moved.gameObject(), kPlain, kSwap * 0.5f));
    // The completion runs later, when a block may be gone. The handles are asked again there and a
    // null one is skipped.
    const BlockRef heldArriving(arriving);
    const BlockRef heldMoved(moved);
    rt::tween::LocalMove(moved.gameObject(), second.gameObject().localPosition, kSwap)
        .SetOwner(this)
        .OnComplete([&first, &second, heldArriving, heldMoved] {
            for (const BlockRef& held : {heldArriving, heldMoved}) {
                Block* block = held.get();
                if (block && block->dropper) {
                    block->dropper->ChangeDropState(BLOCK_DROP_STATE::IDLE);
                }
            }
            if (Block* block = heldMoved.get()) block->ChangeLayer("Block", 0);
            ObserverData data;
            data.addParams(SlotList{&first, &second});
            GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::MATCHING, data, false);
        });
}

}  // namespace lark
