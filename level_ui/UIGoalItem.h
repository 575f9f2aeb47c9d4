#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/GameObject.h"

namespace rt {
class Text;
class Image;
}  // namespace rt

namespace lark {

// Where the goals of a level stand in a panel `width` wide: one layout for each number of goals
// from 1 to kMaxGoalLayouts. More goals get the first four's places; none gets none.
struct GoalLayout {
    static constexpr int kMaxGoalLayouts = 4;

    // The centres along the panel, for `goals` goals.
    static std::vector<float> Places(int goals, float width);
    // How many goals a panel shows; more than the layouts hold is an error line.
    static int Shown(int goals, std::string_view where);
};

// One goal on a panel: its icon, its count and the mark shown when it is done.
struct GoalSlot {
    std::string code;
    rt::Image* icon = nullptr;
    rt::Text* count = nullptr;
    rt::GameObject* done = nullptr;
};

// Adds the goal's icon, count and done mark to `panel`, centred at `x`.
GoalSlot AddGoalSlot(rt::GameObject& panel, const std::string& code, int count, float x,
                     float iconSize, float fontSize);

// The goal panel of the in-level popups: the level's remaining goals, with done marks.
class UIGoalItem final : public rt::Behaviour {
public:
    static UIGoalItem& Create(rt::GameObject& parent, rt::Vec2 position, float width);

    // Fills the panel from the level's remaining goals.
    void LevelStart();
    // Shows the current remaining counts.
    void UpdateDisplay();
    void LevelFinish() {}

    const std::vector<GoalSlot>& goals() const { return goals_; }

private:
    float width_ = 0;
    std::vector<GoalSlot> goals_;
};

}  // namespace lark
