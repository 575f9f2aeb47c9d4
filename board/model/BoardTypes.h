#pragma once

#include <cstdint>

namespace lark {

// Column 0 is the leftmost and row 0 the bottom one.
struct Coordi {
    int col = 0;
    int row = 0;

    bool operator==(const Coordi&) const = default;
};

enum class TILE_SLOT_STATE {
    OPEN,
    LOCK,      // Closed to falling blocks while an effect works on it.
    SLEEP,     // A pipe: blocks pass through. Final.
    BLOCKING,  // A hole. Final.
};

enum class BLOCK_STATE {
    IDLE,
    ON_DAMAGE,
    ON_ATTACK,  // A special block that is running.
    SUPER,      // A special block made by a combination, or waiting for its second blast.
};

enum class BLOCK_DROP_STATE {
    IDLE,
    DROP,
    ARRIVE,
    DROP_END,  // Landed, and bouncing.
    PAUSE,
    BREAK,        // Held, and pulled onto the cell it is in.
    BREAK_OWNER,  // Waiting in front of a locked slot.
};

enum class BLOCK_DROP_DIRECTION { UNDER, LEFT, RIGHT };

enum class BLOCK_ROCKET_DIRECTION { COL, ROW, LENGTH };

// Tells one appearance of a pooled special block from every other. Never 0.
using SpecialBlockId = std::int64_t;

}  // namespace lark
