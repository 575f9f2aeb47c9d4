#include "level_ui/UIIngameMain.h"

#include <algorithm>

#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "data/level/LevelData.h"
#include "framework/events/SignalManager.h"
#include "level_ui/GoalCollectingData.h"
#include "level_ui/UIIngameTopGoalItem.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Format.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr rt::Color kPanelColor{0.22f, 0.26f, 0.45f};
constexpr rt::Color kCaptionColor{0.72f, 0.77f, 0.95f};
constexpr rt::Color kDoneColor{0.5f, 0.95f, 0.6f};
constexpr float kPanelHeight = 210;
constexpr float kGoalPanelWidth = 520;
constexpr float kGoalSpacing = 150;

rt::GameObject& AddBox(rt::GameObject& bar, const std::string& name, float x, float width) {
    return ui::AddPanel(bar, name, {{x, -40}, {width, kPanelHeight}}, kPanelColor).gameObject();
}

rt::Text& AddCounter(rt::GameObject& bar, const std::string& caption, float x, float fontSize) {
    rt::GameObject& box = AddBox(bar, caption, x, 240);
    ui::AddText(box, "Caption", {{0, 62}, {220, 50}}, caption, 38).color = kCaptionColor;
    return ui::AddText(box, "Value", {{0, -25}, {240, 120}}, "", fontSize);
}

}  // namespace

UIIngameMain& UIIngameMain::Create() {
    rt::Canvas& canvas = ui::AddCanvas("UIIngameMain");
    canvas.sortingLayer = "Effect3";  // Collected pieces fly in front of it.
    rt::GameObject& root = canvas.gameObject();
    auto& hud = root.Add<UIIngameMain>();

    rt::GameObject& bar = ui::AddRect(root, "TopBar", {{0, -180}, {1040, 320}, ui::kTop});
    hud.topBar_ = &bar;
    hud.level_ = &ui::AddText(bar, "Level", {{0, 118}, {600, 80}}, "", 56);
    hud.moves_ = &AddCounter(bar, "MOVES", -400, 100);
    hud.score_ = &AddCounter(bar, "SCORE", 400, 52);
    hud.goalPanel_ = &AddBox(bar, "Goals", 0, kGoalPanelWidth);
    hud.AddMarker(hud.moves_->gameObject());

    ui::AddButton(root, "Pause", {{0, 170}, {300, 120}, ui::kBottom}, "Pause", kPanelColor)
        .onClick.Add({&hud, [] { GameManager::Instance()->BtnPause(); }});
    return hud;
}

void UIIngameMain::LevelStart() {
    IngameDataStorage& level = *IngameDataStorage::Instance();
    level_->text = rt::Format("LEVEL {0}", level.loadedLevelData->gid);
    level.moveCount.Subscribe({this, [this](int moves) { moves_->text = std::to_string(moves); }});

    UIIngameTopGoalItem::goalICons.clear();
    const auto goalCount = static_cast<float>(level.collectGoals.size());
    const float spacing = std::min(kGoalSpacing, kGoalPanelWidth / std::max(goalCount, 1.0f));
    float x = -spacing * (goalCount - 1) / 2;
    for (const auto& [code, count] : level.collectGoals) {
        AddGoal(code, count, x);
        x += spacing;
    }
    SignalManager<GoalCollectingData>::AddListener(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY,
                                                   {this, &UIIngameMain::UpdateDisplay});
}

void UIIngameMain::LevelFinish() {
    SignalManager<GoalCollectingData>::RemoveListener(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY,
                                                      {this, &UIIngameMain::UpdateDisplay});
}

void UIIngameMain::ShowAni() {
    rt::tween::Scale(*topBar_, 1.0f, 1).SetEase(rt::Ease::OutBounce);
}

void UIIngameMain::Update() {
    score_->text = std::to_string(ScoreController::Instance()->Score());
    for (const Marker& marker : markers_) {
        marker.inWorld->localPosition = rt::UiWorldPosition(*marker.element);
    }
}

rt::GameObject& UIIngameMain::AddMarker(rt::GameObject& element) {
    markers_.push_back({&element, &rt::GameObject::Create("Marker_" + element.name)});
    return *markers_.back().inWorld;
}

void UIIngameMain::AddGoal(const std::string& code, int count, float x) {
    rt::Image& icon = ui::AddImage(*goalPanel_, code, {{x, 35}, {105, 105}}, {.name = code});
    rt::Text& text = ui::AddText(*goalPanel_, "Count_" + code, {{x, -58}, {kGoalSpacing, 70}},
                                 std::to_string(count), 52);
    goals_.push_back({code, count, &text});
    UIIngameTopGoalItem::goalICons[code] = &AddMarker(icon.gameObject());
}

void UIIngameMain::UpdateDisplay(const GoalCollectingData& collected) {
    const auto goal = std::ranges::find(goals_, collected.code, &Goal::code);
    if (goal == goals_.end() || goal->left <= 0) return;
    goal->left += collected.decreaseCount;
    if (goal->left > 0) {
        goal->count->text = std::to_string(goal->left);
        return;
    }
    goal->count->text = "OK";
    goal->count->color = kDoneColor;
    rt::Audio::Current().Play(DefineValues::SFX_UI_GET_GOAL_COMPLETE);
}

}  // namespace lark
