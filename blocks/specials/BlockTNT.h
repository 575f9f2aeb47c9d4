#pragma once

#include "board/flow/IDiggingBlock.h"
#include "board/pieces/SpecialBlock.h"

namespace lark {

enum class TNT_DIGGING_STATE { IDLE, DIGGING };

// Blasts twice: the eight slots around it 0.9 s after it fires, and, once the board has settled,
// the eight around wherever it has fallen to. In between it waits, deaf to hits and unmatchable.
class BlockTNT : public SpecialBlock, public IDiggingBlock {
public:
    static constexpr float kFirstBlastDelay = 0.9f;
    static constexpr float kSecondBlastDelay = 0.2f;

    bool IsMatchingBlock() const override;
    void SetMatchingCode(std::string_view code) override;

    void OnMatching(bool useEffect) override;
    void OnDamageBy(const Attacker* attacker) override;
    void OnDamageByItem(HardItemController* /*controller*/) override { OnDamageBy(nullptr); }
    // From a UFO's line: fires again even while it waits, and past its cover.
    void OnAttackFromWild();
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::TNT); }

    // Fires from its own slot, where it stays.
    void Run() override;
    void Run(int fromCol, int fromRow) override { Attack(fromCol, fromRow); }
    using SpecialBlock::Attack;
    void Attack(int fromCol, int fromRow) override;
    void OnCreateAttack() override;
    bool RunEnableState() const { return currentState == BLOCK_STATE::IDLE; }

    // The second blast, after which the TNT goes back to the pool.
    void BoomDigging() override;
    // Sets the second blast off without waiting for the board to settle.
    void ForceBoomWhenSuper();
    void ForceOneStepBoomAndDestory();

    // Also when it leaves the board some other way while it waits.
    void OnReturnToPool() override;

    TNT_DIGGING_STATE diggingState() const { return diggingState_; }

private:
    void PlayBoomEffect(Coordi at, bool first);
    void PlayDiggingEffect();
    void ReturnDiggingEffect();
    void AttackTargetSlots(Coordi centre, float delay);

    TNT_DIGGING_STATE diggingState_ = TNT_DIGGING_STATE::IDLE;
    rt::Ref<rt::GameObject> diggingEffect_;
};

}  // namespace lark
