#pragma once

#include "blocks/ObstacleInterfaces.h"

namespace lark {

// The hit points of an obstacle or cover kind: set from its code by the factory, and drawn by the
// kind's own SetIcon.
template <class Base, int kStartingHP>
class WithHitPoints : public Base, public IHPBlock {
public:
    void SetHP(int hp) override {
        hp_ = hp;
        this->SetIcon(this->code());
    }
    int GetHP() const override { return hp_; }
    int StartingHP() const override { return kStartingHP; }

protected:
    int hp_ = kStartingHP;
};

}  // namespace lark
