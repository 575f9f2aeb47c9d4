#pragma once

#include "level_ui/items/HardItemRocketController.h"

namespace lark {

// Clears the target's row, from column 8 down to 0.
class HardItemHorizontalRocketController final : public HardItemRocketController {
protected:
    TileSlot* LineCell(int k) const override;
    const char* RunSound() const override;
    rt::Vec3 EffectPosition() const override;
    bool LocksAtOnce() const override { return true; }
};

}  // namespace lark
