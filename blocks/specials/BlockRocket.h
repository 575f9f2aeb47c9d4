#pragma once

#include <string_view>

#include "board/pieces/SpecialBlock.h"

namespace lark {

// Clears its column or its row: two rays leave its slot and hit one slot after another, until the
// edge of the board or an uncovered cushion. The rocket itself goes back to the pool as it fires.
class BlockRocket : public SpecialBlock {
public:
    BLOCK_ROCKET_DIRECTION GetDirection() const { return direction_; }
    void SetDirection(BLOCK_ROCKET_DIRECTION direction) { direction_ = direction; }
    // From the code's second character: "0" a column, "1" a row, "r" either.
    void SetDirection(std::string_view code);

    void SetMatchingCode(std::string_view code) override;
    using SpecialBlock::SetIcon;
    // By direction and colour. Does nothing until it has a colour.
    void SetIcon();

    void OnMatching(bool useEffect) override;
    // A SUPER rocket waits for its UFO and ignores every other hit.
    void OnDamageBy(const Attacker* attacker) override;
    void OnDamageByItem(HardItemController* /*controller*/) override { OnDamageBy(nullptr); }
    void OnDamageFromWild(const Attacker* wild);
    Attacker AsAttacker() const override;

    // Fires from its own slot, if it has one.
    void Run() override;
    // A rocket that is in no slot stays out of the pool: its maker returns it.
    void Run(int fromCol, int fromRow) override;
    using SpecialBlock::Attack;
    void Attack(int fromCol, int fromRow) override;
    void OnCreateAttack() override;
    bool RunEnableState() const;

    // Holds a drop lock until CheckIsThereFlamingo fires the rocket.
    void PlayPlaceReadyEffect() override;
    // Fires, and is true, when a flamingo has taken the rocket's cell.
    bool CheckIsThereFlamingo();
    bool CheckRocketTutorial() const { return false; }
    void DefaultRotate();

private:
    void RunHost(Coordi origin);
    void CreateActionEffect(Coordi origin);

    // "0_b3" for a column rocket of the colour "b3".
    std::string LookName() const;

    BLOCK_ROCKET_DIRECTION direction_ = BLOCK_ROCKET_DIRECTION::COL;
    int currentDirection_ = 0;
};

}  // namespace lark
