#pragma once

#include "board/matching/SpecialBlockMakeData.h"

namespace lark {

class TileSlot;

// Ends a match without breaking anything: a plain block of it, the landed one first, takes a colour
// that matches nothing where it stands. For a cascade that has gone on too long, so that the
// player's turn never starts with a match on the board. Nothing falls, scores or counts a goal.
namespace MatchBreaker {

// False when the match stands still: none of its blocks is a plain one that may change.
bool Break(TileSlot& landed, const SpecialBlockMakeData& match);

}  // namespace MatchBreaker
}  // namespace lark
