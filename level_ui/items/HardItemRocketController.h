#pragma once

#include "level_ui/HardItemController.h"

namespace lark {

// A rocket item: one cell of the target's line every 0.1 s from the far end (column 8 of a row,
// row 8 of a column) down to 0. In a splash level the cells past the first splash cell each get a
// splash tile in turn.
class HardItemRocketController : public HardItemController {
public:
    static constexpr float kRunSeconds = 1.633f;
    static constexpr float kHitInterval = 0.1f;

protected:
    // Cell `k` of the line, counted from the far end; null where the board has none.
    virtual TileSlot* LineCell(int k) const = 0;
    virtual const char* RunSound() const = 0;
    virtual rt::Vec3 EffectPosition() const = 0;
    // The default attack locks the row's cells at once, the column's as each is hit.
    virtual bool LocksAtOnce() const = 0;

    void PlayRunEffect() override;
    void Attack() override;
};

}  // namespace lark
