/*
 * Builds the level's HUD in code and keeps its move counter, warning and world markers up to date.
 * Create lays out both bars once; LevelStart then connects them to the level's data, and the move
 * count arrives through OnMoves. The markers are objects outside the canvas that copy the world
 * positions of HUD elements, so they are placed again after a level start or a change of screen
 * size.
 */
#include "level_ui/UIIngameMain.h"

#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "data/level/LevelData.h"
#include "framework/core/DevHooks.h"
#include "level_ui/UIIngameTopGoalItem.h"
#include "level_ui/UIIngameTopScore.h"
#include "level_ui/items/UIHardItem.h"
#include "runtime/core/Format.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Layout.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr rt::Color kPanelColor{0.22f, 0.26f, 0.45f};
constexpr rt::Color kCaptionColor{0.72f, 0.77f, 0.95f};
constexpr rt::Color kWarningColor{1, 0.45f, 0.4f};
constexpr float kPanelHeight = 210;
constexpr float kGoalPanelWidth = 520;
constexpr float kAppearSeconds = 1;

constexpr rt::Color kItemColor{0.3f, 0.35f, 0.6f};
constexpr rt::Color kBadgeColor{0.9f, 0.3f, 0.35f};
constexpr rt::Color kGlowColor{1, 0.9f, 0.4f};
constexpr float kItemSize = 120;

// Everything the button shows is a child of its root, and the UIHardItem there gets pointers to
// the parts it changes. The glow and the lock start hidden. The icon needs no pointer because it
// is set here for good.
UIHardItem& AddItemButton(rt::GameObject& bar, Enum_ItemIID iid, float x) {
    const int id = static_cast<int>(iid);
    rt::Button& button = ui::AddButton(bar, rt::Format("Item{0}", id),
                                       {{x, 0}, {kItemSize, kItemSize}}, "", kItemColor);
    rt::GameObject& root = button.gameObject();
    auto& item = root.Add<UIHardItem>();
    item._iid = iid;
    item.button = &button;
    // At 144 across, the glow shows as a rim of 12 on each side of the button.
    rt::Image& glow = ui::AddPanel(root, "Selected", {.size = {kItemSize + 24, kItemSize + 24}},
                                   kGlowColor.WithAlpha(0.55f), 36);
    glow.gameObject().SetActive(false);
    item.selectedEffect = &glow.gameObject();
    ui::AddImage(root, "Icon", {.size = {100, 100}}, {"", ItemIconOf(id)});
    rt::GameObject& count =
        ui::AddPanel(root, "Count", {{42, -42}, {64, 52}}, kBadgeColor, 24).gameObject();
    item.countObject = &count;
    item.txtCount = &ui::AddText(count, "Text", {.size = {64, 52}}, "", 38);
    rt::GameObject& lock =
        ui::AddPanel(root, "Lock", {.size = {kItemSize, kItemSize}}, rt::Color{0, 0, 0, 0.6f})
            .gameObject();
    lock.SetActive(false);
    item.lockCoverObject = &lock;
    button.onClick.Add({&item, &UIHardItem::SelectItem});
    return item;
}

// The three boxes share the bar's width of 1040 with gaps of 20: moves from -520 to -280, goals
// from -260 to 260, score from 280 to 520.
rt::GameObject& AddBox(rt::GameObject& bar, const std::string& name, float x, float width) {
    return ui::AddPanel(bar, name, {{x, -40}, {width, kPanelHeight}}, kPanelColor).gameObject();
}

}  // namespace

UIIngameMain& UIIngameMain::Create() {
    rt::Canvas& canvas = ui::AddCanvas("UIIngameMain");
    canvas.sortingLayer = "Effect3";  // Collected pieces fly in front of it.
    rt::GameObject& root = canvas.gameObject();
    auto& hud = root.Add<UIIngameMain>();

    rt::GameObject& bar = ui::AddRect(root, "TopBar", {{0, -180}, {1040, 320}, ui::kTop});
    hud.topBar_ = &bar;
    rt::GameObject& movesBox = AddBox(bar, "MOVES", -400, 240);
    ui::AddText(movesBox, "Caption", {{0, 62}, {220, 50}}, "MOVES", 38).color = kCaptionColor;
    hud.moves_ = &ui::AddText(movesBox, "Value", {{0, -25}, {240, 120}}, "", 100);
    DrawAboveFlights(hud.moves_->gameObject());
    // Kept so that the end of a warning, or a new level, can put back the normal colour.
    hud.movesColor_ = hud.moves_->color;
    // The row of goals is 480 wide, which leaves 20 free on each side of its box.
    hud.goal_ = &UIIngameTopGoalItem::Create(AddBox(bar, "Goals", 0, kGoalPanelWidth), {0, 0},
                                             kGoalPanelWidth - 40);
    hud.score_ = &UIIngameTopScore::Create(AddBox(bar, "ScoreBox", 400, 240), {0, 0});
    // Created without a parent, so its local position is a world position, as PlaceMarkers needs.
    hud.moveMarker_ = &rt::GameObject::Create("Marker_Moves");

    hud.bottomBar_ = &ui::AddRect(root, "BottomBar", {{0, 170}, {1040, 140}, ui::kBottom});
    ui::AddButton(*hud.bottomBar_, "Pause", {{0, 0}, {300, 120}}, "Pause", kPanelColor)
        .onClick.Add({&hud, [] { GameManager::Instance()->BtnPause(); }});
    // Two buttons stand on each side of Pause, which covers -150 to 150; the inner ones begin at
    // 230 from the centre. The order is the one itemButtons promises.
    hud.items_ = {&AddItemButton(*hud.bottomBar_, Enum_ItemIID::Hammer, -440),
                  &AddItemButton(*hud.bottomBar_, Enum_ItemIID::Rocket_H, -290),
                  &AddItemButton(*hud.bottomBar_, Enum_ItemIID::Rocket_V, 290),
                  &AddItemButton(*hud.bottomBar_, Enum_ItemIID::Bomb, 440)};
    // The hook may be empty; ShowCheat then finds no panel to open.
    if (const auto& addCheat = DevHooks::Current().addCheat) addCheat(hud, root);
    return hud;
}

void UIIngameMain::LevelStart() {
    IngameDataStorage& level = *IngameDataStorage::Instance();
    moves_->color = movesColor_;
    level.moveCount.Subscribe({this, &UIIngameMain::OnMoves});
    goal_->LevelStart();
    score_->LevelStart();
    for (UIHardItem* item : items_) {
        item->SetItemData();
        item->AddItemCountObserver();
        item->UpdateCount();
    }
    placedFor_ = {-1, -1};
    // Must follow the goal panel's LevelStart, which replaces its markers: the new ones have no
    // place yet, even if the screen has kept its size.
    PlaceMarkers();
}

void UIIngameMain::LevelFinish() {
    goal_->LevelFinish();
}

void UIIngameMain::ShowAni() {
    rt::tween::Scale(*topBar_, 1.0f, kAppearSeconds).SetEase(rt::Ease::OutBounce);
    rt::tween::Scale(*bottomBar_, 1.0f, kAppearSeconds).SetEase(rt::Ease::OutBounce);
}

void UIIngameMain::ShowCheat() {
    if (_cheat) _cheat->SetActive(true);
}

void UIIngameMain::OnMoves(int moves) {
    moves_->text = std::to_string(moves);
    // The warning starts on reaching exactly 5 and goes on below it. From 6 to 5 the pulse starts,
    // at 4 it keeps running, and a rise to 9 stops it. The IsPlaying test prevents a second pulse
    // on top of the first when 5 is reported again.
    if (moves == kWarningMoves && !moveAnimation_.IsPlaying()) {
        moves_->color = kWarningColor;
        // Loops until OnMoves kills it or its owner, this HUD, is gone.
        moveAnimation_ = rt::tween::Scale(moves_->gameObject(), 1.15f, 0.4f)
                             .SetLoops(rt::Tween::kForever)
                             .SetOwner(this);
    } else if (moves > kWarningMoves && moveAnimation_.IsPlaying()) {
        moveAnimation_.Kill();
        moves_->color = movesColor_;
        // The pulse can be stopped at any point between 1 and 1.15, so the scale is set back by
        // hand.
        moves_->gameObject().localScale = {1, 1, 1};
    }
}

void UIIngameMain::Update() {
    if (rt::Screen::Current().size() != placedFor_) PlaceMarkers();
}

void UIIngameMain::PlaceMarkers() {
    placedFor_ = rt::Screen::Current().size();
    moveMarker_->localPosition = rt::UiWorldPosition(moves_->gameObject());
    for (const auto& [icon, inWorld] : goal_->markers()) {
        inWorld->localPosition = rt::UiWorldPosition(*icon);
    }
}

}  // namespace lark
