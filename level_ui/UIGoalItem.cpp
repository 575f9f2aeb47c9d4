/*
 * Lays out goal slots evenly across a panel and fills the popups' goal panel from the level's
 * remaining goals. LevelStart builds the slots and UpdateDisplay then refreshes them by code,
 * reading the shared collectGoals each time and keeping no counts of its own. GoalLayout and
 * AddGoalSlot also serve the HUD's goal panel.
 */
#include "level_ui/UIGoalItem.h"

#include <algorithm>

#include "board/model/IngameDataStorage.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr rt::Color kDoneColor{0.45f, 0.9f, 0.5f};
constexpr float kIconSize = 110;

}  // namespace

std::vector<float> GoalLayout::Places(int goals, float width) {
    const int shown = std::clamp(goals, 0, kMaxGoalLayouts);
    std::vector<float> places;
    // The row is centred on 0: four goals in a width of 400 are 100 apart, at -150, -50, 50 and
    // 150. The max keeps the division valid when there are no goals.
    const float spacing = width / static_cast<float>(std::max(shown, 1));
    for (int i = 0; i < shown; ++i) {
        places.push_back(spacing * (static_cast<float>(i) - static_cast<float>(shown - 1) / 2));
    }
    return places;
}

int GoalLayout::Shown(int goals, std::string_view where) {
    if (goals > kMaxGoalLayouts) {
        rt::LogError("{0}: {1} goals, but room for {2}; the first {2} are shown", where, goals,
                     kMaxGoalLayouts);
    }
    return std::min(goals, kMaxGoalLayouts);
}

GoalSlot AddGoalSlot(rt::GameObject& panel, const std::string& code, int count, float x,
                     float iconSize, float fontSize) {
    GoalSlot slot{.code = code};
    slot.icon = &ui::AddImage(panel, "Goal_" + code, {{x, iconSize * 0.3f}, {iconSize, iconSize}},
                              {.name = code});
    slot.count = &ui::AddText(panel, "Count_" + code,
                              {{x, -iconSize * 0.55f}, {iconSize * 1.4f, fontSize * 1.2f}},
                              std::to_string(count), fontSize);
    // The mark takes the same place as the count, so whoever shows one must hide the other.
    slot.done =
        &ui::AddText(panel, "Done_" + code,
                     {{x, -iconSize * 0.55f}, {iconSize * 1.4f, fontSize * 1.2f}}, "OK", fontSize)
             .gameObject();
    slot.done->Get<rt::Text>()->color = kDoneColor;
    slot.done->SetActive(false);
    return slot;
}

UIGoalItem& UIGoalItem::Create(rt::GameObject& parent, rt::Vec2 position, float width) {
    rt::GameObject& panel = ui::AddRect(parent, "UIGoalItem", {position, {width, 200}});
    auto& item = panel.Add<UIGoalItem>();
    item.width_ = width;
    return item;
}

void UIGoalItem::LevelStart() {
    // The exchange empties goals_ at once, so no pointer to a destroyed object stays in the list
    // while the new slots are added.
    for (const GoalSlot& slot : std::exchange(goals_, {})) {
        slot.icon->gameObject().Destroy();
        slot.count->gameObject().Destroy();
        slot.done->Destroy();
    }
    const GoalCounts& goals = IngameDataStorage::Instance()->collectGoals;
    const int shown = GoalLayout::Shown(static_cast<int>(goals.size()), "The popup's goal panel");
    const std::vector<float> places = GoalLayout::Places(shown, width_);
    int i = 0;
    for (const auto& [code, count] : goals) {
        if (i == shown) break;
        goals_.push_back(AddGoalSlot(gameObject(), code, count, places[i++], kIconSize, 56));
    }
    // A goal whose count is already 0 gets its done mark straight away.
    UpdateDisplay();
}

void UIGoalItem::UpdateDisplay() {
    const GoalCounts& goals = IngameDataStorage::Instance()->collectGoals;
    for (const GoalSlot& slot : goals_) {
        // A goal no longer in the storage counts as finished.
        const int left = goals.contains(slot.code) ? goals.at(slot.code) : 0;
        slot.count->text = std::to_string(left);
        // The switch goes one way: a finished goal keeps its mark until LevelStart builds new
        // slots.
        if (left <= 0 && !slot.done->activeSelf()) {
            slot.done->SetActive(true);
            slot.count->gameObject().SetActive(false);
        }
    }
}

}  // namespace lark
