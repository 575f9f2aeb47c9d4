#pragma once

#include "blocks/specials/BlockMix.h"
#include "board/flow/IDiggingBlock.h"

namespace lark {

// Two rockets: a column and a row from the combination's slot at once.
class BlockRocketX2 : public BlockMix {
public:
    void Run() override;
    using BlockMix::Attack;
    void Attack() override;
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::ROCKET_X2); }
};

// A rocket and a TNT: three rows and three columns of rays, each hit locking its slot for a second.
class BlockTNT_Rocket : public BlockMix {
public:
    void Run() override;
    using BlockMix::Attack;
    void Attack() override;
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::TNT_ROCKET); }

private:
    void PlayActionEffect();
    void CreateActionEffect(Coordi at, bool alongRow);
    void RemoveRowLine(Coordi start);
    void RemoveColLine(Coordi start);
};

// Two TNTs: a 5 x 5 blast at once, a wait while it falls with the board, and a second 5 x 5 blast
// where it lies once the board has settled.
class BlockTNTX2 : public BlockMix, public IDiggingBlock {
public:
    void ShowFromPool() override;
    bool IsDropEnableBlock() const override { return isDropEnable_; }
    void Run() override { Attack(); }
    using BlockMix::Attack;
    void Attack() override;
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::TNT_X2); }
    void BoomDigging() override;
    // Also when it leaves the board some other way while it waits.
    void OnReturnToPool() override;

private:
    void AttackTargets(TileSlot& centre);
    void PlayActionEffect(TileSlot& centre);
    void ChangeDiggingState();

    bool isDropEnable_ = false;
    bool isDiggingBoom_ = false;
    bool isDigging_ = false;
    rt::Ref<rt::GameObject> diggingEffect_;
};

}  // namespace lark
