#pragma once

#include <array>
#include <cstdint>

#include "board/model/BoardTypes.h"
#include "data/GameDefine.h"

namespace lark {

class TileSlot;

// Which swaps count as a move on the board as it stands. It reads every block once, so that a
// search over all swaps compares small numbers instead of asking each block again for each swap.
// Read it afresh whenever the board changes.
//
// A swap counts when both blocks can move and either both are uncovered special blocks (a covered
// one never combines), or a swapped block ends up in a line of three or in a square of four.
//
// Where in the square: the shuffle counts only a swapped block at its top left corner, so a few
// swaps that do match are missed. The hint looks at all four squares around the swapped block,
// which then needs only the square's colour: a special block of that colour completes it too.
class MoveSearch {
public:
    enum class SquareCorner { TopLeft, Any };

    explicit MoveSearch(SquareCorner square = SquareCorner::TopLeft);

    // Either slot may be null.
    bool IsMove(const TileSlot* a, const TileSlot* b) const;
    bool IsMove(Coordi a, Coordi b) const;
    bool HasMove() const;
    // Two uncovered special blocks that can move: their swap combines them.
    bool IsCombination(const TileSlot* a, const TileSlot* b) const;

private:
    static constexpr int kMargin = 2;  // The checks look two slots beyond the board.
    static constexpr int kCols = GameDefine::MAX_COL + 2 * kMargin;
    static constexpr int kRows = GameDefine::MAX_ROW + 2 * kMargin;
    static constexpr int kNoColour = -1;

    struct Cell {
        int colour = kNoColour;        // Only for blocks that can match.
        int squareColour = kNoColour;  // What it brings to a square the hint looks at.
        bool movable = false;
        bool bareSpecial = false;
    };

    static int IndexOf(int col, int row) { return (row + kMargin) * kCols + col + kMargin; }
    static int IndexOf(const TileSlot* slot);
    bool IsMoveAt(int a, int b) const;
    // Whether the block that a swap brings to the cell lines up or completes a square there.
    bool Matches(int cell, const Cell& moved, int a, int b) const;

    SquareCorner square_;
    std::array<Cell, kCols * kRows> cells_{};
};

}  // namespace lark
