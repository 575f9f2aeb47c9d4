/*
 * Waits for the hint timer to run out, then searches the board for moves, picks one and makes its
 * blocks pulse. Check sorts the moves into one list per rank, trying each swap in the model and
 * undoing it at once. GetHintTargets draws from the first rank that has an entry. The lists and
 * the square buffer are members shared by these methods, so Check must run before a pick, and
 * LevelStart before both, as it creates the random source.
 */
#include "board/input/HintController.h"

#include <algorithm>

#include "board/flow/MoveSearch.h"
#include "board/input/InputController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/SpecialBlock.h"
#include "data/GameDefine.h"
#include "framework/core/TimeManager.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kTick = 1;
constexpr float kPulseSeconds = 0.2f;
constexpr std::uint64_t kStreamOfHints = 0x68696e74;  // Keeps it apart from the board's.

TileSlot* SlotAt(int col, int row) {
    return MapDataManager::Instance()->getTileSlot(col, row);
}

bool IsMatching(const TileSlot* a, const TileSlot* b) {
    return a && b && a->getBlock() && b->getBlock() && a->getBlock()->IsMatchingBlock() &&
           b->getBlock()->IsMatchingBlock() && a->Matching_code() == b->Matching_code();
}

// Exchanges the two blocks in the model only.
void SwapData(TileSlot& a, TileSlot& b) {
    // Both blocks are fetched while the slots still hold them, so neither slot may be empty.
    Block& fromA = *a.getBlock();
    Block& fromB = *b.getBlock();
    a.disconnectBlock();
    b.disconnectBlock();
    a.connectBlock(fromB);
    b.connectBlock(fromA);
}

// 1 and the blocks found walking one way, then the other, while they match `slot`.
int LineCheck(TileSlot& slot, int dcol, int drow, HintController::Targets& list) {
    // The result is the size of the list, so the list must come in empty. One match on one side
    // and two on the other give 1 + 1 + 2 = 4; a slot without matches gives 1.
    list.push_back(slot.getBlock());
    for (const int way : {-1, 1}) {
        for (int step = 1;; ++step) {
            TileSlot* next = SlotAt(slot.col() + way * dcol * step, slot.row() + way * drow * step);
            // A missing slot fails the test too, which ends the walk at the edge of the board.
            if (!IsMatching(&slot, next)) break;
            list.push_back(next->getBlock());
        }
    }
    return static_cast<int>(list.size());
}

}  // namespace

void HintController::LevelStart() {
    // Seeded anew at each level start, so the same seed gives the same sequence of picks.
    random_.emplace(rt::Runtime::Current().seed() ^ kStreamOfHints);
    TimeManager::Add(HINT_TIMER_NAME, HINT_TIME_DURATION, kTick, this);
    TimeManager::AddTickListener(HINT_TIMER_NAME, {this, &HintController::OnTimerTick});
    isRunning_ = true;
}

void HintController::LevelFinish() {
    // Takes the same object and method pair that LevelStart added.
    TimeManager::RemoveTickListener(HINT_TIMER_NAME, {this, &HintController::OnTimerTick});
    TimeManager::Remove(HINT_TIMER_NAME);
    isRunning_ = false;
}

void HintController::StartTimer() {
    // Sets the full waiting time again before starting, so a paused or expired timer does not go
    // on from where it stood.
    TimeManager::RefreshTime(HINT_TIMER_NAME, HINT_TIME_DURATION);
    TimeManager::Start(HINT_TIMER_NAME);
    isRunning_ = true;
}

void HintController::StopTimer() {
    TimeManager::Pause(HINT_TIMER_NAME);
    isRunning_ = false;
}

void HintController::OnTimerTick(float remaining) {
    // Ticks before the end do nothing. At the end the wait begins again even if no move was found,
    // so hints repeat until the timer is stopped.
    if (remaining > 0) return;
    CheckHint();
    StartTimer();
}

void HintController::CheckHint() {
    Check();
    if (const auto targets = GetHintTargets()) PlayHintEffect(*targets);
}

const std::array<std::vector<HintController::Targets>, HintController::LENGTH>&
HintController::Check() {
    for (auto& entry : _allHintEnableSlots) entry.clear();
    // One search object serves the whole scan: each trial swap is undone, so the board it has read
    // stays true.
    const MoveSearch moves(MoveSearch::SquareCorner::Any);
    for (int row = GameDefine::CURRENT_MAX_ROW; row >= GameDefine::CURRENT_MIN_ROW; --row) {
        for (int col = GameDefine::CURRENT_MIN_COL; col <= GameDefine::CURRENT_MAX_COL; ++col) {
            // Right and down neighbours only, which covers each pair once. Past the edge there may
            // be no slot, which the search accepts.
            CheckPair(moves, SlotAt(col, row), SlotAt(col + 1, row));
            CheckPair(moves, SlotAt(col, row), SlotAt(col, row - 1));
        }
    }
    return _allHintEnableSlots;
}

std::vector<std::pair<HintController::Rank, HintController::Targets>> HintController::Grade(
    const MoveSearch& moves, TileSlot* first, TileSlot* second) {
    // CheckPair writes to the shared lists, so they are set aside and put back below; a grading
    // leaves the result of the last Check intact. A pair that is no move gives an empty answer.
    const auto saved = std::exchange(_allHintEnableSlots, {});
    CheckPair(moves, first, second);
    std::vector<std::pair<Rank, Targets>> grades;
    for (int rank = MIX; rank < LENGTH; ++rank) {
        for (Targets& targets : _allHintEnableSlots[rank]) {
            grades.emplace_back(static_cast<Rank>(rank), std::move(targets));
        }
    }
    _allHintEnableSlots = saved;
    return grades;
}

// Only a move is swapped in the model and ranked: the search knows the others at a glance.
void HintController::CheckPair(const MoveSearch& moves, TileSlot* first, TileSlot* second) {
    // Handled without a swap, since two specials combine wherever they stand. The return keeps the
    // pair from being ranked a second time.
    if (moves.IsCombination(first, second)) {
        _allHintEnableSlots[MIX].push_back({first->getBlock(), second->getBlock()});
        return;
    }
    // A move implies two slots with movable blocks, which SwapData needs.
    if (!moves.IsMove(first, second)) return;
    SwapData(*first, *second);
    // Both ends are ranked, so one swap can add two entries.
    MatchingCheck(*first);
    MatchingCheck(*second);
    // Exchanging twice restores the board. The targets hold blocks and not slots, so they stay
    // right: the block that has to be moved pulses at its present place.
    SwapData(*first, *second);
}

void HintController::MatchingCheck(TileSlot& slot) {
    const Block* block = slot.getBlock();
    // A special block that does not match by itself gets this far too. Its lines count 1, so it
    // can only complete a square.
    if (!block || !block->IsDropEnableBlock() ||
        !(block->IsMatchingBlock() || dynamic_cast<const SpecialBlock*>(block))) {
        return;
    }
    // LineCheck appends and counts by list size, so leftovers would inflate the result.
    _rowCheckList.clear();
    _colCheckList.clear();
    const int r = LineCheck(slot, 1, 0, _rowCheckList);
    const int c = LineCheck(slot, 0, 1, _colCheckList);
    const auto add = [this](Rank rank, Targets targets) {
        _allHintEnableSlots[rank].push_back(std::move(targets));
    };
    // The first rule that fits decides, so the order is the ranking. A row of 4 crossing a column
    // of 3 is caught by the cross test and counts as TNT, not as ROCKET; a square beats a plain
    // line of three.
    if (r >= 5) return add(WILD, _rowCheckList);
    if (c >= 5) return add(WILD, _colCheckList);
    if (r >= 3 && c >= 3) {
        Targets both = _rowCheckList;
        both.insert(both.end(), _colCheckList.begin(), _colCheckList.end());
        return add(TNT, std::move(both));
    }
    if (r >= 4) return add(ROCKET, _rowCheckList);
    if (c >= 4) return add(ROCKET, _colCheckList);
    if (Is2By2Matching(slot)) {
        Targets square;
        for (TileSlot* corner : checkedTileFor2by2) square.push_back(corner->getBlock());
        return add(BOOMERANG, std::move(square));
    }
    if (r >= 3) return add(BASIC, _rowCheckList);
    if (c >= 3) return add(BASIC, _colCheckList);
}

bool HintController::Is2By2Matching(TileSlot& slot) {
    const MapDataManager& map = *MapDataManager::Instance();
    const std::string& code = slot.Matching_code();
    using Square = SlotList& (MapDataManager::*)(TileSlot&, SlotList&) const;
    // The first square that fits wins. Its slots stay in checkedTileFor2by2, where MatchingCheck
    // picks them up.
    for (const Square square :
         {&MapDataManager::GetRightUnderClockWiseTile, &MapDataManager::GetRightTopClockWiseTile,
          &MapDataManager::GetLeftUnderClockWiseTile, &MapDataManager::GetLeftTopClockWiseTile}) {
        (map.*square)(slot, checkedTileFor2by2);
        // Only the three other corners must be matching blocks; the slot itself need only share
        // their code, which lets a special block complete the square.
        const auto same = std::ranges::count_if(checkedTileFor2by2, [&](const TileSlot* other) {
            return other != &slot && !other->Matching_code().empty() && other->getBlock() &&
                   other->getBlock()->IsMatchingBlock() && other->Matching_code() == code;
        });
        if (same < 3) continue;
        // At most one more: the first matching neighbour of a corner, left, down, up, right.
        const SlotList corners = checkedTileFor2by2;
        // Walks a copy, because push_back on the member may move its elements. A slot whose own
        // block does not match gets no extra, since IsMatching asks both sides.
        for (const TileSlot* corner : corners) {
            for (TileSlot* next : map.getTileSlot4Dir(*corner)) {
                if (IsMatching(&slot, next) &&
                    std::ranges::find(checkedTileFor2by2, next) == checkedTileFor2by2.end()) {
                    checkedTileFor2by2.push_back(next);
                    return true;
                }
            }
        }
        return true;
    }
    return false;
}

std::optional<HintController::Targets> HintController::GetHintTargets() {
    for (const std::vector<Targets>& entry : _allHintEnableSlots) {
        if (entry.empty()) continue;
        // Empty ranks were skipped, so the range holds at least one index. Each entry has the same
        // chance.
        return entry[static_cast<std::size_t>(random_->Range(0, static_cast<int>(entry.size())))];
    }
    return std::nullopt;
}

void HintController::PlayHintEffect(const Targets& targets) {
    if (inputController) inputController->HideTouchEffect();
    for (Block* block : targets) {
        rt::GameObject& object = block->gameObject();
        // Each block has its own sequence and all run side by side: two pulses of 0.2 seconds down
        // and 0.2 up, 0.8 in total, ending at full scale.
        rt::Sequence(block)
            .Append(rt::tween::Scale(object, rt::Vec3{0.8f, 0.8f, 1}, kPulseSeconds))
            .Append(rt::tween::Scale(object, rt::Vec3{1, 1, 1}, kPulseSeconds))
            .Append(rt::tween::Scale(object, rt::Vec3{0.8f, 0.8f, 1}, kPulseSeconds))
            .Append(rt::tween::Scale(object, rt::Vec3{1, 1, 1}, kPulseSeconds));
    }
}

}  // namespace lark
