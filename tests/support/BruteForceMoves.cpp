/*
 * Decides by trial whether exchanging two blocks is a move. The constructor copies the running
 * board's block pointers into blocks_; IsMove exchanges two of them there, asks MatchesAt about
 * both ends and puts them back, so the game's board is not touched. The grid keeps the layout it
 * was built from, so a board that has changed needs a new object.
 */
#include "tests/support/BruteForceMoves.h"

#include <utility>

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/SpecialBlock.h"

namespace lark::test {
namespace {

bool IsBareSpecial(const Block* block) {
    // The cast of a null block gives null, so the cover is not asked for on one.
    return dynamic_cast<const SpecialBlock*>(block) && !block->GetBlockCover();
}

}  // namespace

BruteForceMoves::BruteForceMoves(SquareCorner square)
    : square_(square),
      blocks_(GameDefine::MAX_COL, std::vector<const Block*>(GameDefine::MAX_ROW)) {
    for (const TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        blocks_[slot->col()][slot->row()] = slot->getBlock();
    }
}

bool BruteForceMoves::IsMove(Coordi a, Coordi b) {
    const Block* first = BlockAt(a);
    const Block* second = BlockAt(b);
    // BlockAt gives null off the board, so a neighbour past the edge ends here. Whether the two
    // slots are adjacent is left to the caller.
    if (!first || !second || !first->IsDropEnableBlock() || !second->IsDropEnableBlock()) {
        return false;
    }
    if (IsBareSpecial(first) && IsBareSpecial(second)) return true;
    std::swap(blocks_[a.col][a.row], blocks_[b.col][b.row]);
    const bool matches = MatchesAt(a) || MatchesAt(b);
    std::swap(blocks_[a.col][a.row], blocks_[b.col][b.row]);
    return matches;
}

bool BruteForceMoves::HasMove() {
    for (int col = 0; col < GameDefine::MAX_COL; ++col) {
        for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
            // Right and up are enough: the pairs to the left and below are tried from the other
            // slot.
            for (const Coordi neighbour : {Coordi{col + 1, row}, Coordi{col, row + 1}}) {
                if (IsMove({col, row}, neighbour)) return true;
            }
        }
    }
    return false;
}

bool BruteForceMoves::MatchesAt(Coordi at) const {
    for (const Coordi axis : {Coordi{1, 0}, Coordi{0, 1}}) {
        // Both directions add to one run, so a block with one match on each side makes 1 + 1 + 1 =
        // 3.
        int run = 1;
        for (const int sign : {-1, 1}) {
            for (Coordi other{at.col + sign * axis.col, at.row + sign * axis.row};
                 SameColour(at, other);
                 other = {other.col + sign * axis.col, other.row + sign * axis.row}) {
                ++run;
            }
        }
        if (run >= 3) return true;
    }
    // The square below and right of it; up is the next row.
    if (square_ == SquareCorner::TopLeft) {
        return SameColour(at, {at.col + 1, at.row}) && SameColour(at, {at.col, at.row - 1}) &&
               SameColour(at, {at.col + 1, at.row - 1});
    }
    for (const int across : {1, -1}) {
        for (const int upOrDown : {-1, 1}) {
            if (CompletesSquare(at, {at.col + across, at.row}, {at.col, at.row + upOrDown})) {
                return true;
            }
        }
    }
    return false;
}

bool BruteForceMoves::CompletesSquare(Coordi at, Coordi across, Coordi upOrDown) const {
    const Block* moved = BlockAt(at);
    // The moved block may be a special, while the other three must be matching blocks. An empty
    // code is refused, since two blocks without a colour would otherwise compare equal.
    if (!moved || moved->Matching_Code().empty() ||
        !(moved->IsMatchingBlock() || dynamic_cast<const SpecialBlock*>(moved))) {
        return false;
    }
    for (const Coordi corner : {across, upOrDown, Coordi{across.col, upOrDown.row}}) {
        const Block* block = BlockAt(corner);
        if (!block || !block->IsMatchingBlock() ||
            block->Matching_Code() != moved->Matching_Code()) {
            return false;
        }
    }
    return true;
}

bool BruteForceMoves::SameColour(Coordi at, Coordi other) const {
    const Block* a = BlockAt(at);
    const Block* b = BlockAt(other);
    return a && b && a->IsMatchingBlock() && b->IsMatchingBlock() &&
           a->Matching_Code() == b->Matching_Code();
}

const Block* BruteForceMoves::BlockAt(Coordi at) const {
    // The scans in MatchesAt rely on this check to stop at the edge of the board.
    if (!MapDataManager::IsInBoard(at.col, at.row)) return nullptr;
    return blocks_[at.col][at.row];
}

}  // namespace lark::test
