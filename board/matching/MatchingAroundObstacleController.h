#pragma once

#include <vector>

#include "framework/core/Singleton.h"

namespace lark {

class TileSlot;

class MatchingAroundObstacleController final : public Singleton<MatchingAroundObstacleController> {
public:
    // Tells every slot beside one of the matched slots about the match, once.
    void Check(const std::vector<TileSlot*>& matchedSlots);
};

}  // namespace lark
