#pragma once

#include <vector>

#include "board/flow/IController.h"
#include "data/GlobalDataStorage.h"
#include "framework/events/EventDispatcher.h"

namespace lark {

class TileSlot;

// Places the start boosters that the player chose on random plain blocks once the board has
// settled, takes each placed one from the stock, and then starts the first drop.
class StartItemController final : public EventDispatcher, public IController {
public:
    static constexpr char START_ITEM_COMPLETE[] = "startItemComplete";
    // Lets the new specials' place effects play before the board moves.
    static constexpr float kCompleteDelay = 1.1f;

    void Run();

    const std::vector<START_BOOSTER_DATA>& allBoosters() const { return allBoosters_; }

private:
    void SaveTargetSlots();
    void SortBoosters();
    // False when no target is left.
    bool Place(const START_BOOSTER_DATA& booster);
    void Complete();

    std::vector<TileSlot*> _targetSlots;
    std::vector<START_BOOSTER_DATA> allBoosters_;  // Still to place.
};

}  // namespace lark
