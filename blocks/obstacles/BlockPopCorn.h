#pragma once

#include <string_view>

#include "blocks/BlockObstacle.h"
#include "blocks/ObstacleInterfaces.h"

namespace lark {

// Loses a hit point to every match next to it, hit and item. The last one bursts it: half a
// second later every obstacle in the eight slots around takes a hit, so popcorns set each other
// off. It scores nothing, and may be a goal.
class BlockPopCorn : public BlockObstacle, public IMatchingAroundObs, public IHPBlock {
public:
    static constexpr float kBurstSeconds = 0.5f;

    void ShowFromPool() override;
    // "opo" and the hit points.
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(Block* attacker) override;
    bool CheckBlockCoverOnMatching() override;

    void OnMatchingAround() override;
    void SetHP(int hp) override;
    int GetHP() const override { return hp_; }
    int StartingHP() const override { return 1; }

private:
    void Damage();
    void Burst(TileSlot& slot);

    int hp_ = 1;
};

}  // namespace lark
