/*
 * Builds the tutorial's overlay in code and plays one step on it at a time. Create makes the
 * shade, tap area, panel, arrow and finger and leaves them hidden; Show copies a step's data, and
 * its helpers read that copy. Update then moves the finger and keeps the panel and arrow over
 * their world positions. CompleteCurrentTutorial must undo a step before the next Show, for it
 * alone puts lifted cells back.
 */
#include "level_ui/tutorial/UIIngameTutorialView.h"

#include "board/flow/GameManager.h"
#include "board/model/TileSlot.h"
#include "level_ui/UIIngameMain.h"
#include "level_ui/items/UIHardItem.h"
#include "level_ui/tutorial/TutorialCells.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "level_ui/tutorial/TutorialTexts.h"

namespace lark {
namespace {

namespace ui = rt::ui;

// The lifted order is 6, so the shade lies at 4, a lifted cell's frame at 5 and its contents at 6;
// the panel's canvas at 20 and the finger at 30 come above them.
constexpr int kBlockerOrder = UIIngameTutorialView::kLiftedOrder - 2;  // The lifted frames: 5.
constexpr int kViewOrder = 20;
constexpr int kFingerOrder = 30;
constexpr rt::Color kShade{0.02f, 0.03f, 0.1f, 0.68f};
constexpr rt::Color kPanelColor{0.98f, 0.96f, 0.88f};
constexpr rt::Color kTextColor{0.2f, 0.16f, 0.32f};
constexpr rt::Vec2 kPanelSize{940, 220};
constexpr float kPanelRise = 2;      // World units above or below the anchor cell.
constexpr float kArrowRise = 1.8f;   // World units above the item button.
constexpr rt::Vec3 kFingerOffset{0.2f, -0.5f, 0};
constexpr float kFingerSize = 1.3f;

rt::Vec2 ToScreen(rt::Vec3 world) {
    return rt::Camera::Main().WorldToScreen(world);
}

TileSlot* SlotOf(std::string_view item) {
    const std::optional<Coordi> cell = tutorial_cells::ParseCell(item);
    return cell ? tutorial_cells::PlayableSlot(*cell) : nullptr;
}

// A list that cannot be read gives no slots, and cells that cannot be played are dropped, so the
// result can be shorter than the list.
std::vector<TileSlot*> SlotsOf(std::string_view list) {
    std::vector<TileSlot*> slots;
    for (const Coordi cell : tutorial_cells::ParseCells(list).value_or(std::vector<Coordi>{})) {
        if (TileSlot* slot = tutorial_cells::PlayableSlot(cell)) slots.push_back(slot);
    }
    return slots;
}

void SetWorldZ(rt::GameObject& object, float z) {
    rt::Vec3 position = object.position();
    position.z = z;
    object.SetPosition(position);
}

}  // namespace

UIIngameTutorialView& UIIngameTutorialView::Create(std::function<void()> onTouch) {
    rt::Canvas& canvas = ui::AddCanvas("UIIngameTutorialView", kViewOrder);
    canvas.sortingLayer = "UI";
    rt::GameObject& root = canvas.gameObject();
    auto& view = root.Add<UIIngameTutorialView>();
    view.onTouch_ = std::move(onTouch);

    // Below the lifted cells, above the board and the HUD.
    rt::Canvas& shade = ui::AddCanvas("TutorialBlocker", kBlockerOrder, &root);
    shade.sortingLayer = "UI";
    rt::Image& dark = ui::AddPanel(shade.gameObject(), "Shade", {}, kShade, 0);
    dark.gameObject().Get<rt::RectTransform>()->Stretch();
    dark.blocksPointer = false;
    view.blocker = &shade.gameObject();

    rt::GameObject& tap = ui::AddRect(root, "TapArea", {});
    tap.Get<rt::RectTransform>()->Stretch();
    // Capturing view by reference captures the component it names, not the local reference, so the
    // lambda stays valid after Create returns.
    tap.Add<rt::TapArea>().onTap.Add({&view, [&view](const rt::PointerEvent&) { view.Touch(); }});

    // Taps on the panel and the arrow reach the tap area too.
    rt::Image& panelImage = ui::AddPanel(root, "TutorialPanel", {.size = kPanelSize}, kPanelColor, 40);
    panelImage.blocksPointer = false;
    rt::GameObject& panel = panelImage.gameObject();
    view.txtDescPanel = &panel;
    view.txtDesc = &ui::AddText(panel, "Description", {.size = kPanelSize - rt::Vec2{80, 40}}, "",
                                50);
    view.txtDesc->color = kTextColor;
    // Its middle is at -220 / 2 - 50 = -160, 50 units beyond the panel's edge; as the panel's
    // child it moves with it.
    rt::Text& skip = ui::AddText(panel, "TapToContinue", {{0, -kPanelSize.y / 2 - 50}, {600, 60}},
                                 "Tap to continue", 40);
    skip.style.outlineWidth = 3;
    view.touchToSkipText = &skip.gameObject();

    rt::Image& arrow = ui::AddImage(root, "TutorialArrow", {.size = {110, 110}}, {"", "TutoArrow"});
    arrow.blocksPointer = false;
    view.arrow = &arrow.gameObject();

    // A world sprite outside the view's canvas: switching the view off does not hide it, so Hide
    // stops it separately.
    rt::GameObject& finger = rt::GameObject::Create("TutorialFinger");
    auto& hand = finger.Add<rt::SpriteRenderer>();
    hand.sprite = {"", "TutoFinger"};
    hand.size = {kFingerSize, kFingerSize};
    hand.SetSorting("UI", kFingerOrder);
    view.finger = &finger;

    // Read once, here: without a main UI the list starts empty, and PlayArrow shows no arrow while
    // it is.
    if (GameManager* manager = GameManager::Instance(); manager && manager->uiMain) {
        view.uiHardItems = manager->uiMain->itemButtons();
    }
    view.Hide();
    return view;
}

void UIIngameTutorialView::Show(const TutorialIngameData& data) {
    currentData = data;
    gameObject().SetActive(true);
    blocker->SetActive(true);
    ReplaceScriptPanel();
    PlayFinger();
    PlayArrow();
    PlayTapToSkip();
    FloatingTargetTiles();
    SetDescription();
    PlaceOnScreen();
}

void UIIngameTutorialView::ReplaceScriptPanel() {
    // Null when the cell cannot be read or played; PlaceOnScreen then uses a fixed height.
    anchor_ = SlotOf(currentData.text_location_y);
    txtDescPanel->SetActive(true);
}

void UIIngameTutorialView::PlayFinger() {
    StopFinger();
    const std::vector<TileSlot*> targets = SlotsOf(currentData.finger_position);
    if (targets.size() < 2) return;
    rt::GameObject* board = targets[0]->gameObject().parent();
    // Under the cells' parent the finger shares their local space, so its path follows the board
    // if that moves.
    finger->SetParent(board);
    fingerParent_ = board;
    fingerFrom_ = targets[0]->gameObject().localPosition + kFingerOffset;
    fingerTo_ = targets[1]->gameObject().localPosition + kFingerOffset;
    finger->localPosition = fingerFrom_;
    fingerTime_ = 0;
    fingerLoop_ = 0;
    fingerPlaying_ = true;
    finger->SetActive(true);
}

void UIIngameTutorialView::StopFinger() {
    fingerPlaying_ = false;
    finger->SetActive(false);
}

void UIIngameTutorialView::PlayArrow() {
    arrow->SetActive(!currentData.arrow_position.empty() && !uiHardItems.empty());
}

void UIIngameTutorialView::PlayTapToSkip() {
    // Clears what the last step left: its prompt, and a timer that could still bring the prompt up
    // during an action step.
    touchToSkipText->SetActive(false);
    tapToSkipTimer.Cancel();
    if (currentData.is_action != 0) return;
    tapToSkipTimer = rt::After(this, kTapToSkipSeconds, [this] { touchToSkipText->SetActive(true); });
}

void UIIngameTutorialView::FloatingTargetTiles() {
    if (currentData.blocker_position.empty()) return;
    floatedTiles_.clear();
    for (TileSlot* slot : SlotsOf(currentData.blocker_position)) {
        slot->ChangeLayer("UI", kLiftedOrder - 1);  // Its frame, so that the cell shows whole.
        slot->ChangeAllObjectLayer("UI", kLiftedOrder);
        // CompleteCurrentTutorial sets z back to 0, not to a remembered value, so a cell has to
        // rest at 0.
        SetWorldZ(slot->gameObject(), -1);
        floatedTiles_.push_back(slot);
    }
}

void UIIngameTutorialView::SetDescription() {
    txtDesc->text = TutorialText(currentData.text_key);
}

void UIIngameTutorialView::CompleteCurrentTutorial(bool waitWhileDrop) {
    for (TileSlot* slot : floatedTiles_) {
        slot->ChangeAllObjectPrevLayer();
        SetWorldZ(slot->gameObject(), 0);
    }
    floatedTiles_.clear();
    StopFinger();
    arrow->SetActive(false);
    tapToSkipTimer.Cancel();
    // When a turn must play out first the whole view goes, shade included; otherwise the panel and
    // shade stay up for the next step.
    if (waitWhileDrop) Hide();
}

void UIIngameTutorialView::Hide() {
    StopFinger();
    tapToSkipTimer.Cancel();
    gameObject().SetActive(false);
}

void UIIngameTutorialView::Touch() {
    if (onTouch_) onTouch_();
}

void UIIngameTutorialView::Update() {
    if (fingerPlaying_ && fingerParent_) {
        fingerTime_ += rt::Clock::Current().deltaTime();
        if (fingerTime_ >= kFingerLoopSeconds) {
            // Back to the start at once; shown one loop, skipped the next.
            fingerTime_ = 0;
            ++fingerLoop_;
            finger->SetActive(fingerLoop_ % 2 == 0);
        }
        // At 0.5 s of the 1 s loop the factor is 0.5, halfway between the cells. The finger moves
        // on through its hidden loops, so the pause lasts as long as the swing.
        finger->localPosition = rt::Lerp(fingerFrom_, fingerTo_, fingerTime_ / kFingerLoopSeconds);
    }
    PlaceOnScreen();
}

// Screen positions follow the world's, so a resized window keeps them in place.
void UIIngameTutorialView::PlaceOnScreen() {
    const float centreX = rt::Screen::Current().size().x / 2;
    float y = rt::Screen::Current().size().y * 0.7f;
    if (anchor_) {
        // The rise is added in world units before the projection, so the gap scales with the board
        // on screen: location 0 puts the panel 2 units above the cell, another value 2 below.
        const float rise = currentData.text_location == 0 ? kPanelRise : -kPanelRise;
        y = ToScreen(anchor_->gameObject().position() + rt::Vec3{0, rise, 0}).y;
    }
    rt::SetUiScreenPosition(*txtDescPanel, {centreX, y});
    if (arrow->activeSelf()) {
        // front() needs a non-empty list; PlayArrow switches the arrow on only when there is a
        // button.
        const rt::Vec3 button = rt::UiWorldPosition(uiHardItems.front()->gameObject());
        rt::SetUiScreenPosition(*arrow, ToScreen(button + rt::Vec3{0, kArrowRise, 0}));
    }
}

}  // namespace lark
