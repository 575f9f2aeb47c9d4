/*
 * Shows the goals in the HUD and counts them down as collected pieces are reported. LevelStart
 * rebuilds the slots from collectGoals and starts listening; from then on the numbers follow the
 * signals, not the storage. goals_ and left_ run in parallel, so an index found in one is used in
 * the other. LevelFinish stops the listening that LevelStart began.
 */
#include "level_ui/UIIngameTopGoalItem.h"

#include <algorithm>

#include "board/model/IngameDataStorage.h"
#include "data/DefineValues.h"
#include "data/GameDefine.h"
#include "framework/events/SignalManager.h"
#include "level_ui/GoalCollectingData.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"

namespace lark {

// The object gets a canvas of its own because the HUD's canvas lies behind the flying pieces;
// sorted into their layer at 100, it can be drawn over them.
void DrawAboveFlights(rt::GameObject& object) {
    // Still below the "UI" layer of the popups.
    object.Add<rt::Canvas>().SetSorting(GameDefine::BLOCK_COLLECT_MOVE_LAYER, 100);
}

UIIngameTopGoalItem& UIIngameTopGoalItem::Create(rt::GameObject& parent, rt::Vec2 position,
                                                 float width) {
    rt::GameObject& panel = rt::ui::AddRect(parent, "GoalLayout", {position, {width, 200}});
    auto& item = panel.Add<UIIngameTopGoalItem>();
    item.width_ = width;
    return item;
}

void UIIngameTopGoalItem::LevelStart() {
    for (const GoalSlot& slot : std::exchange(goals_, {})) {
        slot.icon->gameObject().Destroy();
        slot.count->gameObject().Destroy();
        slot.done->Destroy();
    }
    // The markers have no parent, so destroying the icons would leave them behind in the world.
    for (const auto& [icon, inWorld] : std::exchange(markers_, {})) inWorld->Destroy();
    left_.clear();
    goalICons.clear();

    const GoalCounts& goals = IngameDataStorage::Instance()->collectGoals;
    const int shown = GoalLayout::Shown(static_cast<int>(goals.size()), "The goal panel");
    // A level without goals hides the whole panel.
    gameObject().SetActive(shown > 0);
    const std::vector<float> places = GoalLayout::Places(shown, width_);
    const float iconSize = shown > 3 ? 90 : 105;
    for (const auto& [code, count] : goals) {
        if (static_cast<int>(goals_.size()) == shown) break;
        // The number of slots added so far is the index of the next place.
        const float x = places[goals_.size()];
        goals_.push_back(AddGoalSlot(gameObject(), code, count, x, iconSize, 52));
        DrawAboveFlights(goals_.back().count->gameObject());
        DrawAboveFlights(*goals_.back().done);
        left_.push_back(count);
        rt::GameObject& inWorld = rt::GameObject::Create("GoalIcon_" + code);
        // Points at the icon's object, not at the slot, because goals_ may move its slots as it
        // grows.
        markers_.emplace_back(&goals_.back().icon->gameObject(), &inWorld);
        goalICons[code] = &inWorld;
    }
    SignalManager<GoalCollectingData>::AddListener(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY,
                                                   {this, &UIIngameTopGoalItem::UpdateDisplay});
}

void UIIngameTopGoalItem::LevelFinish() {
    // From here Left gives 0 for every goal, while the numbers on the panel stay as they were.
    std::ranges::fill(left_, 0);
    SignalManager<GoalCollectingData>::RemoveListener(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY,
                                                      {this, &UIIngameTopGoalItem::UpdateDisplay});
}

int UIIngameTopGoalItem::Left(std::string_view code) const {
    const auto goal = std::ranges::find(goals_, code, &GoalSlot::code);
    return goal == goals_.end() ? 0 : left_[static_cast<std::size_t>(goal - goals_.begin())];
}

void UIIngameTopGoalItem::UpdateDisplay(const GoalCollectingData& collected) {
    const auto goal = std::ranges::find(goals_, collected.code, &GoalSlot::code);
    if (goal == goals_.end()) {
        rt::LogWarning("The goal panel has no goal {0}", collected.code);
        return;
    }
    int& left = left_[static_cast<std::size_t>(goal - goals_.begin())];
    // The change is signed: 3 left and a decreaseCount of -1 give 2.
    left += collected.decreaseCount;
    goal->count->text = std::to_string(left);
    // Once the mark is shown, further pieces still lower the count but do not play the sound
    // again.
    if (left > 0 || goal->done->activeSelf()) return;
    goal->done->SetActive(true);
    goal->count->gameObject().SetActive(false);
    rt::Audio::Current().Play(DefineValues::SFX_UI_GET_GOAL_COMPLETE);
}

}  // namespace lark
