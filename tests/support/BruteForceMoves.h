#pragma once

#include <vector>

#include "board/model/BoardTypes.h"

namespace lark {
class Block;
}

namespace lark::test {

// The move rules of the shuffle, applied the plain way: exchange the two blocks in a copy of the
// board, look along the row and the column through each of them for three of a colour and at the
// square whose top left corner it is, then exchange them back. It stands beside the game's quicker
// search to check it and to time it.
class BruteForceMoves {
public:
    // Reads the running level's board.
    BruteForceMoves();

    bool IsMove(Coordi a, Coordi b);
    bool HasMove();

private:
    bool MatchesAt(Coordi at) const;
    bool SameColour(Coordi at, Coordi other) const;
    const Block* BlockAt(Coordi at) const;

    std::vector<std::vector<const Block*>> blocks_;  // By column, then row; null where none.
};

}  // namespace lark::test
