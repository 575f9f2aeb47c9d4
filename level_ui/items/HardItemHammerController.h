#pragma once

#include "level_ui/HardItemController.h"

namespace lark {

// One hit on the target cell.
class HardItemHammerController final : public HardItemController {
protected:
    void Attack() override;
};

}  // namespace lark
