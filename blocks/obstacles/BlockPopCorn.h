#pragma once

#include <string_view>

#include "blocks/BlockObstacle.h"
#include "blocks/ObstacleInterfaces.h"
#include "blocks/obstacles/HitPoints.h"

namespace lark {

// Loses a hit point to every match next to it, hit and item. The last one bursts it: half a
// second later every obstacle in the eight slots around takes a hit, so popcorns set each other
// off. It scores nothing, and may be a goal.
class BlockPopCorn : public WithHitPoints<BlockObstacle, 1>, public IMatchingAroundObs {
public:
    static constexpr float kBurstSeconds = 0.5f;

    void ShowFromPool() override;
    // "opo" and the hit points.
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    bool CheckBlockCoverOnMatching() override;

    void OnMatchingAround() override;

private:
    void Damage();
    void Burst(TileSlot& slot);
};

}  // namespace lark
