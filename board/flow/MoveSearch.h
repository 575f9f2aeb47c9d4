#pragma once

#include <array>

#include "board/model/BoardTypes.h"
#include "data/GameDefine.h"

namespace lark {

class TileSlot;

// Which swaps count as a move on the board as it stands. It reads every block once, so that a
// search over all swaps compares small numbers instead of asking each block again for each swap.
// Read it afresh whenever the board changes.
//
// A swap counts when both blocks can move and either both are uncovered special blocks, or a
// swapped block ends up in a line of three or as the top left corner of a square. A square with a
// swapped block elsewhere does not count, so a few swaps that do match are missed.
class MoveSearch {
public:
    MoveSearch();

    // Either slot may be null.
    bool IsMove(const TileSlot* a, const TileSlot* b) const;
    bool IsMove(Coordi a, Coordi b) const;
    bool HasMove() const;

private:
    static constexpr int kMargin = 2;  // The checks look two slots beyond the board.
    static constexpr int kCols = GameDefine::MAX_COL + 2 * kMargin;
    static constexpr int kRows = GameDefine::MAX_ROW + 2 * kMargin;
    static constexpr int kNoColour = -1;

    struct Cell {
        int colour = kNoColour;  // Only for blocks that can match.
        bool movable = false;
        bool bareSpecial = false;
    };

    static int IndexOf(int col, int row) { return (row + kMargin) * kCols + col + kMargin; }
    bool IsMoveAt(int a, int b) const;
    // Whether the colour that a swap brings to the cell lines up or makes a square's corner there.
    bool Matches(int cell, int colour, int a, int b) const;

    std::array<Cell, kCols * kRows> cells_{};
};

}  // namespace lark
