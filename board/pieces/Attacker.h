#pragma once

#include <cstdint>
#include <string>

#include "board/model/BoardTypes.h"

namespace lark {

// What dealt a hit: each special and combination hits as its own kind, and any other block (a
// bursting popcorn) as BLOCK.
enum class ATTACKER_KIND : std::uint8_t {
    BLOCK,
    SPECIAL,  // A special block of no kind of its own.
    ROCKET,
    TNT,
    BOOMERANG,
    UFO,
    ROCKET_X2,
    TNT_ROCKET,
    TNT_X2,
    BOOMERANG_X2,
    ROCKET_BOOMERANG,
    TNT_BOOMERANG,
    UFO_ROCKET,
    UFO_TNT,
    UFO_X2,
    UFO_BOOMERANG,
    UFO_GENERAL,
};

// The attacker of a hit as it was when the hit was scheduled. It is a plain value on purpose: a
// blast or a flight outlives the block that set it off, which the pool may by then have handed out
// as another piece, so a hit must not reach back to that block for anything.
struct Attacker {
    ATTACKER_KIND kind = ATTACKER_KIND::BLOCK;
    std::string colour;
    BLOCK_ROCKET_DIRECTION direction = BLOCK_ROCKET_DIRECTION::COL;  // A rocket's.
    SpecialBlockId id = 0;  // The special's appearance; 0 for any other block.
    Coordi origin;          // Where the hit was set off from.

    bool IsSpecial() const { return kind != ATTACKER_KIND::BLOCK; }
    bool IsRocket() const { return kind == ATTACKER_KIND::ROCKET; }
    // Only a boomerang of its own, not a combination that flies like one.
    bool IsBoomerang() const { return kind == ATTACKER_KIND::BOOMERANG; }
};

}  // namespace lark
