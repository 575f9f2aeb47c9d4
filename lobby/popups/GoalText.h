#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/GameObject.h"

namespace lark {

// One goal of a level as the popups before a level show it: the icon's name and the count's text.
struct GoalIcon {
    std::string code;
    std::string count;
    bool operator==(const GoalIcon&) const = default;
};

// A level's `goal_data` ("R_20/B_15"), read as far as the first empty item. Items of three parts
// name the code by the first two, as the level itself reads them; a code that comes again keeps
// its place and takes the later count. Pieces of one kind share one icon (pudding "opu1", toaster
// "otob", wood "ot", rope "oro1", sofa "tsf1g"/"tsf2g").
std::vector<GoalIcon> ParseGoalData(std::string_view goalData);

inline constexpr int kGoalSlotCount = 4;
// How far apart the slots of a row stand, centre to centre.
inline constexpr float kGoalSlotPitch = 190;

// Shows the first goals in the first slots, each slot with an Image and a Text among its children
// (an Image on the slot itself is its background), and centres the slots shown in their row, so
// that a single goal stands in the middle. Slots beyond the goals are left as they are.
void ShowGoalIcons(const std::vector<rt::Ref<rt::GameObject>>& slots,
                   const std::vector<GoalIcon>& goals);

}  // namespace lark
