#pragma once

#include "board/pieces/Block.h"

namespace lark {

// Stand-in: the bring-down piece falls and cannot be hurt, but is not collected at the bottom yet.
class BlockFlamingo : public Block {
public:
    void OnDamageBy(Block* attacker) override { CheckBlockCoverOnDamage(attacker); }
    void OnDamageByItem(HardItemController* /*controller*/) override { OnDamageBy(nullptr); }
};

}  // namespace lark
