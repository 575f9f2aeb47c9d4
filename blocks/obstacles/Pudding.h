#pragma once

#include <string_view>

#include "blocks/BlockObstacle.h"
#include "blocks/ObstacleInterfaces.h"
#include "blocks/obstacles/HitPoints.h"
#include "board/pieces/BlockCover.h"

namespace lark {

// Nothing hurts it: every hit goes to its pudding, and it leaves, and counts for its goal with a
// flight of its own, when the pudding goes.
class BlockCherry : public BlockObstacle {
public:
    static constexpr float kFlightDelay = 0.95f;
    static constexpr float kFlightSeconds = 1;

    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    void MoveToGoalIcon() override {}

    // Collects the cherry and takes it off the board.
    void Die();

private:
    void FlyCollectEffect(rt::GameObject& effect);
};

// A cover worn down by matches in its slot or next to it, hits and items. It never counts for a
// goal itself; a cherry under it does when it goes, and an ordinary block is freed.
class BlockPudding : public WithHitPoints<BlockCover, 6>, public IMatchingAroundObs {
public:
    static constexpr int kCheckFrames = 30;

    void ShowFromPool() override;
    // "opu" and the hit points; over an ordinary block the last two end in "_1".
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;

    void OnMatchingAround() override;

    bool HasCherry() const;

private:
    void Damage();
    void PlayDamageEffect(int hpBefore);
    void Go();
    // "_1" over an ordinary block with one or two hit points left.
    const char* Suffix() const;
};

}  // namespace lark
