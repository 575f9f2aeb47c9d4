#pragma once

#include "board/pieces/Block.h"

namespace lark {

// The bring-down piece. It falls like any block and nothing hurts it: hits and items only reach a
// cover on it. At the bottom of its column, or on water, it drops into the water and flies to its
// goal.
class BlockFlamingo : public Block {
public:
    static constexpr float kWaterSeconds = 0.8f;
    static constexpr float kFlightSeconds = 1;

    void ShowFromPool() override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    // True when it has arrived, goal or not: it does not bounce then.
    bool DoDropEndPerform() override;
    void MoveToGoalIcon() override;

    bool CheckArrive() const;
    bool IsInWater() const { return inWater_; }

private:
    void PlayIntoWaterEffect();

    // Counted once, however often its landing is looked at.
    bool inWater_ = false;
};

}  // namespace lark
