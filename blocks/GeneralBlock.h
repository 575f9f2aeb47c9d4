#pragma once

#include <string>
#include <string_view>

#include "board/pieces/Block.h"

namespace lark {

// The plain coloured block, "b1" to "b7". It leaves its slot in the frame in which it breaks; only
// the break effect and a goal's flying copy play on.
class GeneralBlock : public Block {
public:
    // Without the effect when the block merges into a new special block.
    void OnMatching(bool useEffect) override;
    void OnDamageBy(const Attacker* attacker) override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDestroyBySpecialBlock() override;
    void OnCompleteSpecialBlocksEffect() override { PlayBreakEffect(); }
    void PlayBreakEffect() override;
    void OnReturnToPool() override;

    // Shows which special block a match would make; any other code restores the picture.
    void ChangePreviewIcon(std::string_view targetCode) override;

    // Blows on the neighbours: across a rocket's path, or on all four for any other special block.
    virtual void OnAttackWindPress(const Attacker& attacker);

private:
    void OnAttackWindPressByRocket(const Attacker& rocket, BLOCK_ROCKET_DIRECTION direction);
    void OnAttackWindPressByOtherSpecialBlock(const Attacker& attacker);
    static void OnAttackTileOnWindPress(TileSlot* slot, const Attacker& attacker);

    void JuseBreakNoEffect();
    void CheckGoalBlock();

    std::string lastPreviewIconName_;
};

}  // namespace lark
