#pragma once

#include <string_view>

#include "blocks/BlockObstacle.h"
#include "blocks/ObstacleInterfaces.h"

namespace lark {

class TileSlot;

// Loses a hit point to every match next to it, hit and item, scores when it breaks and counts for
// its goal at once.
class BlockWood : public BlockObstacle, public IMatchingAroundObs, public IHPBlock {
public:
    void ShowFromPool() override;
    // "ot" with one hit point, "ot3" with three.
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

    int hp_ = 1;
};

// Like the wood, but its goal piece flies, and a rocket's ray stops at it.
class BlockCushion : public BlockObstacle, public IMatchingAroundObs, public IHPBlock {
public:
    // "ocu" with one hit point, "ocu2" with more.
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(Block* attacker) override;
    bool CheckBlockCoverOnMatching() override;
    // Breaks it at once, whatever its hit points.
    void ForceDestroy() override;

    void OnMatchingAround() override;
    void SetHP(int hp) override;
    int GetHP() const override { return hp_; }
    int StartingHP() const override { return 1; }

private:
    void Damage();
    void Die();

    int hp_ = 1;
};

// Never breaks: every match next to it, hit and item sends a toast to its goal.
class BlockToaster : public BlockObstacle, public IMatchingAroundObs {
public:
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(Block* attacker) override;
    void MoveToGoalIcon() override;

    void OnMatchingAround() override;

private:
    void Toast();
};

}  // namespace lark
