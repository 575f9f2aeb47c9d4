#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/pieces/GoalFlight.h"
#include "level_ui/UIGoalItem.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Static.h"

namespace lark {

struct GoalCollectingData;

// Lifts the HUD's digits (and whatever else is under `object`) in front of the pieces that fly to
// the goals, which pass in front of the rest of the HUD; the popups still cover them.
void DrawAboveFlights(rt::GameObject& object);

// The goal panel of the HUD: one goal layout for each number of goals, each goal's icon, its
// remaining count and its done mark. It also fills the table of icons that collected pieces fly to.
class UIIngameTopGoalItem final : public rt::Behaviour {
public:
    using IconTable = goal_flight::IconTable;

    // By goal code: the object whose world position collected pieces fly to.
    static inline IconTable& goalICons = goal_flight::GoalIcons();

    static UIIngameTopGoalItem& Create(rt::GameObject& parent, rt::Vec2 position, float width);

    void LevelStart();
    void LevelFinish();
    void UpdateDisplay(const GoalCollectingData& collected);

    // The objects in the world that stand where the icons are seen; the HUD moves them.
    const std::vector<std::pair<rt::GameObject*, rt::GameObject*>>& markers() const {
        return markers_;
    }
    const std::vector<GoalSlot>& goals() const { return goals_; }
    int Left(std::string_view code) const;

private:
    float width_ = 0;
    std::vector<GoalSlot> goals_;
    std::vector<int> left_;
    std::vector<std::pair<rt::GameObject*, rt::GameObject*>> markers_;  // Icon, in the world.
};

}  // namespace lark
