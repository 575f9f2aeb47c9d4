#pragma once

#include "board/matching/SpecialBlockMakeData.h"

namespace lark {

// Which match runs through a slot. These only look: the board stays as it is.
//
// The best shape wins: five in a line, an L or T, four in a line, a square, three in a line. A line
// counts five blocks at most. A bubble on any block that was looked at and has the right colour,
// in the match or not, turns the match into a DEFAULT one.
namespace MatchFinder {

// After a swap. Only shapes that cross at the slot count, a square takes every connected block of
// its colour with it, and the slot itself is the key.
SpecialBlockMakeData FindSwapMatch(TileSlot& slot);

// After a landing. Blocks still on their way do not count, an L or T may have its corner elsewhere,
// a square takes one more block at most, and the key is the top left slot that can take a special
// block. A shape without such a slot is no match.
SpecialBlockMakeData FindCascadeMatch(TileSlot& slot);

}  // namespace MatchFinder
}  // namespace lark
