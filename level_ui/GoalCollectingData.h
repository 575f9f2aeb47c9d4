#pragma once

#include <string>

namespace lark {

// What the goal panel is told when a goal piece has been collected.
struct GoalCollectingData {
    std::string code;
    int decreaseCount = 0;  // Added to the count shown: -1 for one piece.

    bool operator==(const GoalCollectingData&) const = default;
};

}  // namespace lark
