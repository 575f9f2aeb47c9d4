#pragma once

#include <string_view>

#include "blocks/ObstacleInterfaces.h"
#include "blocks/obstacles/HitPoints.h"
#include "board/pieces/BlockCover.h"

namespace lark {

// A pane over a block, worn down by matches in its slot or next to it, hits and items. It counts
// for its goal at once and gives no points. The block below is checked for a match when the pane's
// last effect has played.
class BlockAcrylic : public WithHitPoints<BlockCover, 2>, public IMatchingAroundObs {
public:
    // "oac" and the hit points.
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;

    void OnMatchingAround() override;

private:
    void Damage();
};

// Popped by one match of its block, one hit or one item. It falls with its block, and a match
// that takes in its block makes no special block.
class BlockBubble : public BlockCover, public IMatchingDirectObs {
public:
    static constexpr float kGoneSeconds = 0.5f;

    void ShowFromPool() override;
    void OnReturnToPool() override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    void DoDropStartPerform() override;
    bool DoDropEndPerform() override;

    void OnMatching(bool useEffect) override;

    bool IsPopping() const { return _isDamagePlaying; }

private:
    // Shows the bubble and its block from now on.
    rt::GameObject& DropEffect();
    void Pop();
    void Go();

    bool _isDamagePlaying = false;
    rt::GameObject* dropEffector = nullptr;
};

// Cut by matches of its block, hits and items. Its block stays put under it; the last cut frees
// the block, scores and counts for the goal at once.
class BlockRope : public WithHitPoints<BlockCover, 4>, public IMatchingDirectObs {
public:
    static constexpr float kLockSeconds = 0.7f;
    static constexpr float kCutSeconds = 0.8f;

    void ShowFromPool() override;
    // "oro" and the hit points.
    void SetIcon(std::string_view spriteName) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;

    void OnMatching(bool useEffect) override;

private:
    void Damage();
    void PlayCutEffect();
    void Go();
};

}  // namespace lark
