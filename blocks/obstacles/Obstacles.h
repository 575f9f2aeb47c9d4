#pragma once

#include <string>

#include "blocks/obstacles/BreakableObstacle.h"

namespace lark {

// Stand-in: only wears down.
class BlockWood : public MatchedAroundObstacle<BlockObstacle, 1> {
    std::string IconName() const override {
        return GetHP() == 1 ? code() : BreakableObstacle::IconName();
    }
};

// Stand-in: only wears down. It is the rocket that stops at it.
class BlockCushion : public MatchedAroundObstacle<BlockObstacle, 1> {
    std::string IconName() const override { return GetHP() == 1 ? code() : code() + '2'; }
};

// Stand-in: wears down, but does not burst.
class BlockPopCorn : public MatchedAroundObstacle<BlockObstacle, 1> {};

// Stand-in: wears down, but does not take its neighbours along, and looks the same wherever it
// stands in a wall.
class BlockBrick : public MatchedAroundObstacle<BlockObstacle, 5> {
public:
    // Picks the look by the bricks to the left and right.
    virtual void SetLocationType() {}
};
class BlockBrickRed : public BlockBrick {};
class BlockBrickGray : public BlockBrick {};

// Stand-in: never breaks, and makes no toast yet.
class BlockToaster : public BlockObstacle, public IMatchingAroundObs {
public:
    void OnMatchingAround() override {}
    void OnDamageBy(Block* /*attacker*/) override {}
};

// Stand-in: hands every hit to its pudding, but is not collected when that has gone.
class BlockCherry : public BlockObstacle {
public:
    void OnDamageBy(Block* attacker) override { CheckBlockCoverOnDamage(attacker); }
    void OnDamageByItem(HardItemController* /*controller*/) override { OnDamageBy(nullptr); }
};

}  // namespace lark
