#pragma once

#include <span>

#include "board/matching/SpecialBlockMakeData.h"

namespace lark {

// What swaps, cascades and combinations do alike with the slots they have found.
namespace MatchActions {

// Spreads the splash, and scores and breaks the blocks of a DEFAULT match. Those of any other match
// stay until they merge.
void RemoveMathingBlocks(const SpecialBlockMakeData& match);

// Hits the obstacles around the match and runs SPECIAL_BLOCK_MAKE, which ends by starting DROP.
void GoToMakeSpecialBlock(const SpecialBlockMakeData& match);

// If one of the slots has a splash tile, all get one.
void CheckSplashMode(std::span<TileSlot* const> slots);

// If the turn still has a flamingo to give, asks the column of one of the slots for it.
void NotifyCreateFlamingo(std::span<TileSlot* const> slots);

void GoToDropCompleteCheckLogic();

}  // namespace MatchActions
}  // namespace lark
