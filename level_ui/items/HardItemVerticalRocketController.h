#pragma once

#include "level_ui/items/HardItemRocketController.h"

namespace lark {

// Clears the target's column, from row 8 (the top) down to 0.
class HardItemVerticalRocketController final : public HardItemRocketController {
protected:
    TileSlot* LineCell(int k) const override;
    const char* RunSound() const override;
    rt::Vec3 EffectPosition() const override;
    bool LocksAtOnce() const override { return false; }
};

}  // namespace lark
