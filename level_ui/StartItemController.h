#pragma once

#include "board/flow/IController.h"
#include "framework/events/EventDispatcher.h"

namespace lark {

// Stand-in: uses up the chosen start boosters and starts the first drop, but places none of them.
class StartItemController final : public EventDispatcher, public IController {
public:
    static constexpr char START_ITEM_COMPLETE[] = "startItemComplete";

    void Run();
};

}  // namespace lark
