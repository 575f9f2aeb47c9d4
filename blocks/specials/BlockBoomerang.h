#pragma once

#include "board/pieces/BlockRef.h"
#include "board/pieces/SpecialBlock.h"

namespace lark {

// Leaves its slot and flies for a second to one target, chosen by the level's mode and goals, and
// hits it once. The target block is held in place until then.
class BlockBoomerang : public SpecialBlock {
public:
    void ShowFromPool() override;
    void SetMatchingCode(std::string_view code) override;

    void OnMatching(bool useEffect) override;
    void OnDamageBy(const Attacker* attacker) override;
    void OnDamageByItem(HardItemController* /*controller*/) override { OnDamageBy(nullptr); }
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::BOOMERANG); }

    // Launches from its own slot; counts for a goal and plays its sound.
    void Run() override;
    // Launches from that cell, neither counting nor sounding. For boomerangs in no slot.
    void Run(int fromCol, int fromRow) override;
    void OnCreateAttack() override;
    bool RunEnableState() const;

    // The goal code, "B_" and the colour.
    std::string GoalCode() const;
    void MoveToGoalIcon() override;

    void PlayPlaceReadyEffect() override;
    bool CheckIsThereFlamingo();

    // The slot and block of the last launch.
    TileSlot* targetSlot() const { return targetSlot_; }

private:
    bool Launch(Coordi from, bool counts);
    void Land(Coordi from, TileSlot* target, BlockRef targetBlock, const Attacker& attacker);

    TileSlot* targetSlot_ = nullptr;
    BlockRef targetBlock_;
};

}  // namespace lark
