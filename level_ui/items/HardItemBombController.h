#pragma once

#include <vector>

#include "level_ui/HardItemController.h"

namespace lark {

// One hit on each cell of the 5 x 5 square around the target, clipped at the board's edge.
class HardItemBombController final : public HardItemController {
public:
    // The target's eight neighbours and the target, then each of their neighbours not yet listed.
    static std::vector<TileSlot*> Area(TileSlot& target);

protected:
    void Attack() override;
};

}  // namespace lark
