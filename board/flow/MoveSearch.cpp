/*
 * Boils the board down to a grid of small cells in the constructor; the queries then read that
 * grid and not the live blocks. Colours become numbers in order of first sight, which mean
 * something only within one object. IsMove and HasMove both end in IsMoveAt, which asks Matches
 * once for each end of the swap. A margin of empty cells around the board lets Matches step
 * outward without bounds tests of its own.
 */
#include "board/flow/MoveSearch.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/SpecialBlock.h"

namespace lark {

MoveSearch::MoveSearch(SquareCorner square) : square_(square) {
    // A board has a few kinds and colours of block, each asked about once.
    std::vector<std::pair<const std::type_info*, bool>> kinds;
    const auto isSpecial = [&kinds](const Block& block) {
        const std::type_info* kind = &typeid(block);
        const auto known = std::ranges::find(kinds, kind, &decltype(kinds)::value_type::first);
        if (known != kinds.end()) return known->second;
        return kinds.emplace_back(kind, dynamic_cast<const SpecialBlock*>(&block)).second;
    };
    std::vector<const std::string*> colours;
    const auto colourOf = [&colours](const std::string& code) {
        const auto known = std::ranges::find_if(
            colours, [&](const std::string* colour) { return colour == &code || *colour == code; });
        // Taken before push_back, which may invalidate the iterator. For a new code it equals the
        // old list size, so the third distinct code becomes 2.
        const auto colour = static_cast<std::int16_t>(known - colours.begin());
        if (known == colours.end()) colours.push_back(&code);
        return colour;
    };

    for (const TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        const Block* block = slot->getBlock();
        // An empty slot keeps the default cell, neither movable nor coloured, just like the
        // margin.
        if (!block) continue;
        Cell& cell = cells_[IndexOf(slot->col(), slot->row())];
        cell.movable = block->IsDropEnableBlock();
        // A covered special block never combines.
        cell.bareSpecial = cell.movable && !block->GetBlockCover() && isSpecial(*block);
        const std::string& code = block->Matching_Code();
        if (block->IsMatchingBlock()) cell.colour = colourOf(code);
        // For TopLeft no squareColour is ever set, and Matches relies on that. A block with an
        // empty code can still form lines but brings nothing to a square.
        if (square_ == SquareCorner::TopLeft || code.empty()) continue;
        if (cell.colour != kNoColour) {
            cell.squareColour = cell.colour;
        } else if (isSpecial(*block)) {
            cell.squareColour = colourOf(code);
        }
    }
}

int MoveSearch::IndexOf(const TileSlot* slot) {
    return IndexOf(slot->col(), slot->row());
}

bool MoveSearch::IsMove(const TileSlot* a, const TileSlot* b) const {
    return a && b && IsMove(a->coordi(), b->coordi());
}

bool MoveSearch::IsCombination(const TileSlot* a, const TileSlot* b) const {
    return a && b && cells_[IndexOf(a)].bareSpecial && cells_[IndexOf(b)].bareSpecial;
}

bool MoveSearch::IsMove(Coordi a, Coordi b) const {
    // Tested before indexing: a column too far out would land on a cell of another row.
    if (!MapDataManager::IsInBoard(a.col, a.row) || !MapDataManager::IsInBoard(b.col, b.row)) {
        return false;
    }
    return IsMoveAt(IndexOf(a.col, a.row), IndexOf(b.col, b.row));
}

bool MoveSearch::HasMove() const {
    for (int col = 0; col < GameDefine::MAX_COL; ++col) {
        for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
            // Right and down are enough, since the left and upper neighbours reach the same pair
            // from their side.
            const int cell = IndexOf(col, row);
            // The cells beyond the board hold nothing that moves.
            if (IsMoveAt(cell, cell + 1) || IsMoveAt(cell, cell - kCols)) return true;
        }
    }
    return false;
}

bool MoveSearch::IsMoveAt(int a, int b) const {
    const Cell& first = cells_[a];
    const Cell& second = cells_[b];
    if (!first.movable || !second.movable) return false;
    if (first.bareSpecial && second.bareSpecial) return true;
    // The block from b arrives in a, and the one from a arrives in b; one match is enough.
    return Matches(a, second, a, b) || Matches(b, first, a, b);
}

// Reads the grid as if the swap were done: an offset that lands on a gives b's colour and the
// other way round. In a row R G R R, swapping the first two brings R to the second cell; there
// offset -1 reads G, offsets 1 and 2 read R, and the line is complete.
bool MoveSearch::Matches(int cell, const Cell& moved, int a, int b) const {
    const auto colourAt = [&](int offset) {
        const int other = cell + offset;
        return cells_[other == a ? b : other == b ? a : other].colour;
    };
    if (const int colour = moved.colour; colour != kNoColour) {
        const auto same = [&](int offset) { return colourAt(offset) == colour; };
        const auto inLine = [&](int step) {
            // With a match behind, one more on either side makes three; without it, both must lie
            // ahead.
            if (same(-step)) return same(-2 * step) || same(step);
            return same(step) && same(2 * step);
        };
        if (inLine(1) || inLine(kCols)) return true;
        // Up is the next row.
        if (square_ == SquareCorner::TopLeft) {
            return same(1) && same(1 - kCols) && same(-kCols);
        }
    }
    const int colour = moved.squareColour;
    if (colour == kNoColour) return false;
    const auto completes = [&](int across, int upOrDown) {
        return colourAt(across) == colour && colourAt(upOrDown) == colour &&
               colourAt(across + upOrDown) == colour;
    };
    return completes(1, -kCols) || completes(1, kCols) || completes(-1, -kCols) ||
           completes(-1, kCols);
}

}  // namespace lark
