/*
 * Fills slots with blocks one at a time. Each placement draws a colour through GetCode, which
 * tests it against the row, the column and the squares around the slot and draws again on a match.
 * The tests read the board through MapDataManager, so a block placed now counts for the slots
 * after it in the list, and the result depends on the list's order.
 */
#include "board/setup/RandomBlockPlaceController.h"

#include <algorithm>

#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/BlockFactory.h"
#include "runtime/core/Format.h"
#include "runtime/core/Random.h"

namespace lark {
namespace {

constexpr int kMaxDraws = 12;
constexpr int kMatchLength = 3;

}  // namespace

// The drop blocks are counted once, here, so the level's data must be in MapDataManager before
// this object is made.
RandomBlockPlaceController::RandomBlockPlaceController()
    : mapDataManager_(*MapDataManager::Instance()),
      blockFactory_(*BlockFactory::Instance()),
      allDropBlockCount_(mapDataManager_.allDropBlocks.size()) {}

void RandomBlockPlaceController::RandomGeneralBlockPlace(const SlotList& slots) {
    for (TileSlot* slot : slots) slot->AddBlock(blockFactory_.GetBlock(GetCode(*slot)));
}

void RandomBlockPlaceController::RandomSpecialBlockPlaceController(
    const std::vector<RANDOM_SPECIAL_BLOCK_PLACE_DATA>& randomDatas) {
    for (const auto& [slot, code] : randomDatas) {
        const std::string colour = GetCode(*slot);
        // For "Rr_r" and a drawn colour "b", the kind "Rr" becomes ROCKET with a drawn number, and
        // "_b" is added. The colour in the record is not used. A code without an underscore is
        // taken whole as the kind.
        std::string kind = code.substr(0, code.find('_'));
        if (kind == "Rr") kind = rt::Format("{0}{1}", GameDefine::ROCKET, rt::Random().Range(0, 2));
        slot->AddBlock(blockFactory_.GetBlock(kind + '_' + colour));
    }
}

std::string RandomBlockPlaceController::GetCode(TileSlot& slot) {
    std::set<std::string> rejected;
    for (int draw = 1;; ++draw) {
        std::string code = blockFactory_.GetCode();
        // Draw number kMaxDraws is returned even if it makes a match, so the loop ends where no
        // colour fits. `rejected` is a set, so a code drawn again does not count twice.
        if (!MakesMatch(slot, code) || draw == kMaxDraws || CheckLimitMatchingCheck(rejected)) {
            return code;
        }
        rejected.insert(std::move(code));
    }
}

bool RandomBlockPlaceController::MakesMatch(TileSlot& slot, std::string_view code) {
    return RowLineCheck(slot.col(), slot.row(), code) >= kMatchLength ||
           ColLineCheck(slot.col(), slot.row(), code) >= kMatchLength || Is2By2Matching(slot, code);
}

int RandomBlockPlaceController::RowLineCheck(int pCol, int pRow,
                                             std::string_view compareCode) const {
    return RunLength({pCol, pRow}, {1, 0}, compareCode);
}

int RandomBlockPlaceController::ColLineCheck(int pCol, int pRow,
                                             std::string_view compareCode) const {
    return RunLength({pCol, pRow}, {0, 1}, compareCode);
}

int RandomBlockPlaceController::RunLength(Coordi cell, Coordi step, std::string_view code) const {
    const auto matchesAt = [&](int offset) {
        return IsMatching(
            mapDataManager_.getTileSlot(cell.col + step.col * offset, cell.row + step.row * offset),
            code);
    };
    // The cell counts as 1 without being looked at, since its block is still to come. One match to
    // the left makes 2, one to the right makes 3, and there the loop stops. A missing slot or
    // another colour ends its side.
    int run = 1;
    for (const int side : {-1, 1}) {
        for (int offset = side; run < kMatchLength && matchesAt(offset); offset += side) ++run;
    }
    return run;
}

bool RandomBlockPlaceController::Is2By2Matching(TileSlot& keySlot, std::string_view code) {
    constexpr std::array kSquares{
        &MapDataManager::GetRightUnderClockWiseTile, &MapDataManager::GetRightTopClockWiseTile,
        &MapDataManager::GetLeftUnderClockWiseTile, &MapDataManager::GetLeftTopClockWiseTile};
    // All four calls are handed the same list, so each square is judged before the next is asked
    // for.
    return std::ranges::any_of(kSquares, [&](auto square) {
        return LoopFor2By2Matching((mapDataManager_.*square)(keySlot, checkedTileFor2by2_), keySlot,
                                   code);
    });
}

bool RandomBlockPlaceController::LoopFor2By2Matching(const SlotList& list, const TileSlot& keySlot,
                                                     std::string_view code) {
    // The key slot is left out because the colour is only being tried there; with it, three others
    // make the square of four.
    const auto others = std::ranges::count_if(
        list, [&](const TileSlot* slot) { return slot != &keySlot && IsMatching(slot, code); });
    return others >= 3;
}

bool RandomBlockPlaceController::IsMatching(const TileSlot* checkSlot, std::string_view bCode) {
    // The null test stands first, as it guards the calls after it: a cell without a slot matches
    // nothing.
    return checkSlot && !bCode.empty() && checkSlot->Matching_code() == bCode &&
           CanMatchingBlock(checkSlot->getBlock());
}

bool RandomBlockPlaceController::CanMatchingBlock(const Block* block) {
    return block && block->IsMatchingBlock();
}

bool RandomBlockPlaceController::CheckLimitMatchingCheck(
    const std::set<std::string>& checkedBlockCodes) const {
    return checkedBlockCodes.size() > allDropBlockCount_;
}

}  // namespace lark
