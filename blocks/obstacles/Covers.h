#pragma once

#include "blocks/obstacles/BreakableObstacle.h"
#include "board/pieces/BlockCover.h"

namespace lark {

// Stand-ins: these wear down and leave, but play no effects, and the block they free is not checked
// for a match.

class BlockAcrylic : public MatchedAroundObstacle<BlockCover, 2> {};

class BlockPudding : public MatchedAroundObstacle<BlockCover, 6> {};

class BlockRope : public BreakableObstacle<BlockCover, 4>, public IMatchingDirectObs {
public:
    void OnMatching(bool /*useEffect*/) override { OnDamageBy(nullptr); }
};

class BlockBubble : public BlockCover, public IMatchingDirectObs {
public:
    void OnMatching(bool /*useEffect*/) override { OnDamageBy(nullptr); }
    void OnDamageByItem(HardItemController* /*controller*/) override { OnDamageBy(nullptr); }
    void OnDamageBy(Block* /*attacker*/) override {
        if (!IsReturnedPool) BreakObstacle(*this);
    }
};

}  // namespace lark
