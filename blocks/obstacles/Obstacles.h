#pragma once

#include <string_view>

#include "blocks/BlockObstacle.h"
#include "blocks/ObstacleInterfaces.h"
#include "blocks/obstacles/HitPoints.h"

namespace lark {

class TileSlot;

// Loses a hit point to every match next to it, hit and item, scores when it breaks and counts for
// its goal at once.
class BlockWood : public WithHitPoints<BlockObstacle, 1>, public IMatchingAroundObs {
public:
    void ShowFromPool() override;
    // "ot" with one hit point, "ot3" with three.
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    bool CheckBlockCoverOnMatching() override;

    void OnMatchingAround() override;

private:
    void Damage();
};

// Like the wood, but its goal piece flies, and a rocket's ray stops at it.
class BlockCushion : public WithHitPoints<BlockObstacle, 1>, public IMatchingAroundObs {
public:
    // "ocu" with one hit point, "ocu2" with more.
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    bool CheckBlockCoverOnMatching() override;
    // Breaks it at once, whatever its hit points.
    void ForceDestroy() override;

    void OnMatchingAround() override;

private:
    void Damage();
    void Die();
};

// Never breaks: every match next to it, hit and item sends a toast to its goal.
class BlockToaster : public BlockObstacle, public IMatchingAroundObs {
public:
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    void MoveToGoalIcon() override;

    void OnMatchingAround() override;

private:
    void Toast();
};

}  // namespace lark
