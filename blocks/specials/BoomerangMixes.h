#pragma once

#include <memory>

#include "blocks/specials/BlockMix.h"
#include "board/pieces/BlockRef.h"

namespace lark {

// Two boomerangs: three boomerangs, launched 0.05 s apart.
class BlockBoomerangX2 : public BlockMix {
public:
    void Run() override { Attack(); }
    using BlockMix::Attack;
    void Attack() override;
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::BOOMERANG_X2); }
};

// What the rocket-boomerang and the TNT-boomerang share: they fly like a boomerang, with no
// picture of their own, and land with their own blow.
class BoomerangMix : public BlockMix {
public:
    void ShowFromPool() override;
    void SetIcon(std::string_view /*spriteName*/) override { HideIcon(); }
    void SetMatchingCode(std::string_view code) override;

    void Run() override;
    void Run(int fromCol, int fromRow) override;
    bool RunEnableState() const;

    // The slot of the last launch.
    TileSlot* targetSlot() const { return targetSlot_; }

protected:
    struct Landing {
        TileSlot* target;
        BlockRef targetBlock;
        BlockRef self;
    };

    virtual void Fly(Coordi from, const std::shared_ptr<Landing>& landing) = 0;
    // Ends the landing: back to the pool, and the target may move again.
    static void Finish(const Landing& landing);

private:
    bool Launch(Coordi from, bool counts);

    TileSlot* targetSlot_ = nullptr;
};

// A rocket and a boomerang: hits its target and fires a rocket from there, in the direction of the
// rocket that was swapped.
class BlockRocketBoomerang : public BoomerangMix {
public:
    void SetDirection(BLOCK_ROCKET_DIRECTION direction) { direction_ = direction; }
    BLOCK_ROCKET_DIRECTION GetDirection() const { return direction_; }
    Attacker AsAttacker() const override;

private:
    void Fly(Coordi from, const std::shared_ptr<Landing>& landing) override;

    BLOCK_ROCKET_DIRECTION direction_ = BLOCK_ROCKET_DIRECTION::COL;
};

// A TNT and a boomerang: carries a TNT to its target and blasts the 3 x 3 square there.
class BlockTNTBoomerang : public BoomerangMix {
public:
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::TNT_BOOMERANG); }

private:
    void Fly(Coordi from, const std::shared_ptr<Landing>& landing) override;
    void AttackTargetSlots(TileSlot& target, float delay, const Attacker& attacker);
};

}  // namespace lark
