#pragma once

#include <string>

#include "blocks/BlockObstacle.h"
#include "blocks/ObstacleInterfaces.h"

namespace lark {

// Counts the obstacle or cover for its goal and takes it off the board.
void BreakObstacle(BlockObstacle& obstacle);

// Stand-in: what the kinds with hit points do until each has rules of its own. Every hit that gets
// past its cover takes one point, and the last one breaks it, without effect, sound or score.
template <class Base, int kStartingHP>
class BreakableObstacle : public Base, public IHPBlock {
public:
    void SetHP(int hp) override {
        hp_ = hp;
        this->SetIcon(IconName());
    }
    int GetHP() const override { return hp_; }
    int StartingHP() const override { return kStartingHP; }

    void OnDamageBy(Block* attacker) override {
        if (hp_ <= 0 || this->CheckBlockCoverOnDamage(attacker)) return;
        SetHP(hp_ - 1);
        if (hp_ == 0) BreakObstacle(*this);
    }
    void OnDamageByItem(HardItemController* /*controller*/) override { OnDamageBy(nullptr); }

protected:
    virtual std::string IconName() const { return this->code() + std::to_string(hp_); }

private:
    int hp_ = kStartingHP;
};

// The same for the kinds that a match next to them hits.
template <class Base, int kStartingHP>
class MatchedAroundObstacle : public BreakableObstacle<Base, kStartingHP>,
                              public IMatchingAroundObs {
public:
    void OnMatchingAround() override { this->OnDamageBy(nullptr); }
};

}  // namespace lark
