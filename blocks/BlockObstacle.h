#pragma once

#include "board/pieces/Block.h"

namespace lark {

// A piece that is worn down by matches next to it, by special blocks and by items.
class BlockObstacle : public Block {
public:
    // One special block blows wind on an obstacle only once, however many neighbours it breaks.
    SpecialBlockId lastAttackedSpecialBlockID = 0;

    void OnDamageByWindPress(const Attacker& attacker) override;
    bool IsWindDamageEnable(const Attacker& attacker) const;

    // Removes the obstacle without score, goal or effect.
    virtual void ForceDestroy();
};

}  // namespace lark
