#pragma once

#include <vector>

#include "board/flow/MoveSearch.h"
#include "board/model/BoardTypes.h"

namespace lark {
class Block;
}

namespace lark::test {

// The move rules of the shuffle and of the hint, applied the plain way: exchange the two blocks in
// a copy of the board, look along the row and the column through each of them for three of a
// colour and at the square whose top left corner it is (the shuffle) or at the four squares around
// it (the hint), then exchange them back. It stands beside the game's quicker search to check it
// and to time it.
class BruteForceMoves {
public:
    using SquareCorner = MoveSearch::SquareCorner;

    // Reads the running level's board.
    explicit BruteForceMoves(SquareCorner square = SquareCorner::TopLeft);

    bool IsMove(Coordi a, Coordi b);
    bool HasMove();

private:
    bool MatchesAt(Coordi at) const;
    bool SameColour(Coordi at, Coordi other) const;
    // Whether the square of `at` and the three others holds one colour, which `at` may bring as a
    // special block of that colour.
    bool CompletesSquare(Coordi at, Coordi across, Coordi upOrDown) const;
    const Block* BlockAt(Coordi at) const;

    SquareCorner square_;
    std::vector<std::vector<const Block*>> blocks_;  // By column, then row; null where none.
};

}  // namespace lark::test
