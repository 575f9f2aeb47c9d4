#pragma once

#include "board/model/BoardTypes.h"

namespace lark {

class TileSlot;

// Where a boomerang flies: chosen by the level's game mode and goals, and kept off the blocks and
// slots that other boomerangs in flight have chosen. `ownSlot` is the slot the boomerang is linked
// to, if any, and `launch` where it flies from. Null when no other slot holds anything at all.
TileSlot* GetTargetBYOrderOfpriority(const TileSlot* ownSlot, Coordi launch);

}  // namespace lark
