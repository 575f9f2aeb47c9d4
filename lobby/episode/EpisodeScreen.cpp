/*
 * Builds the lobby's episode screen in code and switches between it and the map.
 * BuildEpisodeScreen creates the objects and hands references to EpisodeHome and the data
 * container, which sit on the same screen object; three helpers make the slots, the choice window
 * and the blueprint. Show and SwitchEpisode lead to the container's load, whose result comes back
 * in OnEpisodeLoadDone. The code kept in loadedCode_ links them: it tells Show whether the current
 * episode is the one last asked for, and a failed load clears it.
 */
#include "lobby/episode/EpisodeScreen.h"

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/ui/BackButtonHandler.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/EpisodeData.h"
#include "lobby/LobbyScene.h"
#include "lobby/effects/ParticlePoolManager.h"
#include "lobby/episode/EpisodeEffects.h"
#include "lobby/episode/EpisodeSeams.h"
#include "lobby/episode/UIDragDrop.h"
#include "lobby/episode/UIEpisodeDataContainer.h"
#include "lobby/episode/UIEpisodeSlotItem.h"
#include "lobby/episode/UISlotItemSelectWindow.h"
#include "lobby/topbar/UILobbyMain.h"
#include "lobby/tutorial/TutorialObjectTag.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Format.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr rt::Color kClear{0, 0, 0, 0};
constexpr rt::Color kPlate{0.12f, 0.14f, 0.26f, 0.9f};
constexpr rt::Color kOffer{0.3f, 0.75f, 0.45f};
constexpr rt::Color kWindow{0.14f, 0.17f, 0.3f, 0.96f};
constexpr rt::Color kCell{0.25f, 0.3f, 0.5f};
constexpr rt::Color kMarker{1, 0.85f, 0.3f};
constexpr rt::Color kButton{0.3f, 0.36f, 0.62f};
constexpr float kSlotSize = 260;
constexpr float kIconSize = 150;
// Where a slot's draggable icon rests before it is placed for its quarter of the screen.
constexpr rt::Vec2 kDragRest{-250, 225};

// Makes one slot with two faces under IconGroup, the offer to tap and the icon to drag, and
// returns it with both switched off. BuildEpisodeScreen stores this function in the container as
// prefSlotItem, so its signature has to stay in step with that field.
UIEpisodeSlotItem& BuildSlot(rt::GameObject& parent) {
    rt::GameObject& root = ui::AddRect(parent, "Slot", {.size = {kSlotSize, kSlotSize}});
    auto& slot = root.Add<UIEpisodeSlotItem>();
    rt::Image& picture = ui::AddImage(root, "Decoration", {.size = {kSlotSize, kSlotSize}}, {});
    picture.blocksPointer = false;
    slot.decorationImage = &picture;

    rt::GameObject& group = ui::AddRect(root, "IconGroup", {.size = {kIconSize, kIconSize}});
    slot.goIconGroup = &group;
    // Clear and without a label: the player sees the offer drawn over it, while this button takes
    // the tap. That is why the offer's images don't block the pointer.
    rt::Button& button = ui::AddButton(group, "SlotButton", {.size = {kIconSize, kIconSize}}, "",
                                       kClear);
    button.onClick.Add({&slot, &UIEpisodeSlotItem::OnClickIcon});
    slot.slotButton = &button;

    rt::GameObject& offer = ui::AddRect(group, "OfferIcon", {.size = {kIconSize, kIconSize}});
    rt::Image& disc = ui::AddImage(offer, "OfferDisc", {.size = {kIconSize, kIconSize}}, {"", "disc"});
    disc.color = kOffer;
    disc.blocksPointer = false;
    rt::Image& icon = ui::AddImage(offer, "SlotIcon", {.size = {110, 110}}, {"", "SlotIcon_0"});
    icon.blocksPointer = false;
    slot.slotIcon = &icon;
    rt::Image& plate = ui::AddPanel(offer, "Plate", {{0, -115}, {230, 80}}, kPlate, 20);
    plate.blocksPointer = false;
    slot.textItemName = &ui::AddText(plate.gameObject(), "Name", {{0, 14}, {220, 40}}, "", 32);
    slot.textPrice = &ui::AddText(plate.gameObject(), "Price", {{0, -20}, {220, 40}}, "", 32);
    slot.goIconActivated = &offer;

    rt::GameObject& drag = ui::AddRect(group, "DragGroup", {.size = {kIconSize, kIconSize}});
    rt::Image& area = ui::AddImage(drag, "DropArea", {.size = {220, 220}}, {"", "ring"});
    area.color = {1, 1, 1, 0.7f};
    area.blocksPointer = false;
    auto& dropArea = area.gameObject().Add<UIDropArea>();
    // At kDragRest the icon's centre is about 336 units from the ring's (250 across, 225 up), well
    // outside the ring's radius of 110, so the icon doesn't rest on its target.
    rt::GameObject& icon2 = ui::AddRect(drag, "DragIcon", {kDragRest, {170, 170}});
    auto& dragArea = icon2.Add<rt::DragArea>();
    auto& dragDrop = icon2.Add<UIDragDrop>();
    rt::Image& dragDisc = ui::AddImage(icon2, "DragDisc", {.size = {kIconSize, kIconSize}},
                                       {"", "disc"});
    dragDisc.color = kOffer;
    dragDisc.blocksPointer = false;
    rt::Image& dragIcon = ui::AddImage(dragDisc.gameObject(), "DragSlotIcon", {.size = {110, 110}},
                                       {"", "SlotIcon_0"});
    dragIcon.blocksPointer = false;
    rt::Image& pointer = ui::AddImage(icon2, "Pointer", {.size = {70, 70}}, {"", "arrow"});
    pointer.blocksPointer = false;
    dragDrop.targetDropArea = &dropArea;
    dragDrop.drapAreaPointer = &pointer.gameObject();
    dragDrop.iconImage = &dragDisc.gameObject();
    // From where the finger went down: the icon keeps under it from the first move on.
    dragArea.onBeginDrag.Add({&dragDrop, [&dragDrop](const rt::PointerEvent& e) {
                                  dragDrop.OnDragBegin(e.pressPosition);
                              }});
    dragArea.onDrag.Add(
        {&dragDrop, [&dragDrop](const rt::PointerEvent& e) { dragDrop.OnDrag(e.position); }});
    dragArea.onEndDrag.Add(
        {&dragDrop, [&dragDrop](const rt::PointerEvent&) { dragDrop.OnDragEnd(); }});
    slot.slotIconDrag = &dragIcon;
    slot.dragDrop = &dragDrop;
    slot.goIconSelectable = &drag;
    offer.SetActive(false);
    drag.SetActive(false);
    return slot;
}

// The holder with the behaviour stays active and only its panel, kept as goUIObjects, is switched
// off at the end.
UISlotItemSelectWindow& BuildSelectWindow(rt::GameObject& root) {
    rt::GameObject& holder =
        ui::AddRect(root, "SlotItemSelectWindow", {{0, 330}, {1000, 420}, ui::kBottom});
    auto& window = holder.Add<UISlotItemSelectWindow>();
    rt::Image& panel = ui::AddPanel(holder, "WindowPanel", {.size = {1000, 420}}, kWindow, 40);
    window.goUIObjects = &panel.gameObject();
    // As large as a cell (230) against a button of 200: centred behind a choice it leaves a rim of
    // 15 units on each side. It is added before the cells so that it lies under them.
    rt::Image& marker = ui::AddPanel(panel.gameObject(), "SelectMarker", {.size = {230, 230}},
                                     kMarker, 30);
    marker.blocksPointer = false;
    window.selectMarker = &marker.gameObject();
    for (int i = 0; i < 3; ++i) {
        // The cells stand at x = -290, 0 and 290; being 230 wide, they leave gaps of 60.
        const float x = (static_cast<float>(i) - 1) * 290;
        rt::GameObject& cell = ui::AddRect(panel.gameObject(), rt::Format("ItemCell{0}", i),
                                           {{x, 60}, {230, 230}});
        rt::Button& button =
            ui::AddButton(cell, rt::Format("Item{0}", i), {.size = {200, 200}}, "", kCell);
        // The index is captured by value because the handler runs after the loop has ended. It
        // matches the image's and the cell's place in the two lists filled below.
        button.onClick.Add({&window, [&window, i] { window.OnSelectObject(i); }});
        rt::Image& image = ui::AddImage(button.gameObject(), "Icon", {.size = {180, 180}}, {});
        image.blocksPointer = false;
        window.imageSelectable.push_back(&image);
        window.imageSelectableBG.push_back(&cell);
    }
    rt::Button& confirm = ui::AddButton(panel.gameObject(), "Confirm", {{0, -140}, {360, 110}}, "Confirm");
    confirm.onClick.Add({&window, &UISlotItemSelectWindow::OnConfirmButton});
    auto& confirmTag = confirm.gameObject().Add<TutorialObjectTag>();
    confirmTag.targetTutorialCode = Enum_TutorialCode::FirstSlot;
    confirmTag.target = TutorialTarget::SelectConfirm;
    ui::AddButton(panel.gameObject(), "Cancel", {{440, 170}, {90, 90}}, "X", kButton)
        .onClick.Add({&window, &UISlotItemSelectWindow::OnCancelButton});
    window.openEffectPos = &ui::AddRect(panel.gameObject(), "OpenEffectPos", {});
    window.closeEffectPos = &ui::AddRect(panel.gameObject(), "CloseEffectPos", {});
    panel.gameObject().SetActive(false);
    return window;
}

// Builds the page show on a view that is switched off before the behaviour is added. The parts are
// added from bottom to top: blocker, fixed page, mask, shading, moving page. UIBluePrintEffect
// places the last four by their local positions, so they need to share this one parent.
UIBluePrintEffect& BuildBluePrint(rt::GameObject& root) {
    rt::GameObject& view = ui::AddRect(root, "BluePrint", {});
    view.Get<rt::RectTransform>()->Stretch();
    view.SetActive(false);
    rt::GameObject& blocker = ui::AddRect(view, "BluePrintBlocker", {});
    blocker.Get<rt::RectTransform>()->Stretch();
    blocker.Add<rt::Blocker>();
    auto& effect = view.Add<UIBluePrintEffect>();
    effect.goBlocker = &blocker;
    rt::Image& back = ui::AddImage(view, "BluePrintBack", {.size = {820, 820}}, {});
    back.color = {1, 1, 1, 0};  // The fixed page is under the moving one and shows at the fold.
    rt::Image& mask = ui::AddPanel(view, "BluePrintMask", {.size = {12, 900}}, {1, 1, 1, 0.5f}, 0);
    rt::Image& shade = ui::AddPanel(view, "BluePrintShade", {.size = {40, 900}}, {0, 0, 0, 0.2f}, 0);
    // The page's rest place: Awake keeps (560, -1100) as the origin, opening slides the page to
    // (0, 0) and closing brings it back.
    rt::Image& front = ui::AddImage(view, "BluePrintPage", {{560, -1100}, {820, 820}}, {});
    rt::Image& label = ui::AddPanel(front.gameObject(), "BluePrintTitle", {{0, 360}, {500, 80}},
                                    {0.9f, 0.95f, 1}, 16);
    ui::AddText(label.gameObject(), "BluePrintText", {.size = {480, 70}}, "Plan", 50).color =
        {0.12f, 0.3f, 0.55f};
    label.blocksPointer = false;
    mask.blocksPointer = shade.blocksPointer = back.blocksPointer = front.blocksPointer = false;
    effect._Back = &back.gameObject();
    effect._BackMask = &mask.gameObject();
    effect._GradOutter = &shade.gameObject();
    effect._Front = &front.gameObject();
    effect.imageBack = &back;
    effect.imageFront = &front;
    return effect;
}

}  // namespace

// Creates the parts in drawing order, background first, since later children lie over earlier
// ones, and hides the screen as the last step. It doesn't set homeLabel; while that is empty, Show
// and Hide leave the label alone.
EpisodeHome& BuildEpisodeScreen(rt::GameObject& lobbyRoot, rt::GameObject& map) {
    rt::GameObject& screen = ui::AddRect(lobbyRoot, "EpisodeScreen", {});
    screen.Get<rt::RectTransform>()->Stretch();
    auto& home = screen.Add<EpisodeHome>();
    auto& container = screen.Add<UIEpisodeDataContainer>();
    home.screen = &screen;
    home.map = &map;
    home.container = &container;

    rt::GameObject& background = ui::AddRect(screen, "EpisodeBackground", {});
    background.Get<rt::RectTransform>()->Stretch();
    // Lies behind the slots, so it gets the taps that nothing above has taken; the room picture
    // lets them pass.
    background.Add<rt::TapArea>().onTap.Add(
        {&container, [&container](const rt::PointerEvent&) { container.OnClickBackground(); }});
    rt::Image& room = ui::AddImage(screen, "EpisodeRoom", {{0, 0}, {1080, 1380}}, {});
    room.blocksPointer = false;
    container.mainBG = &room;
    rt::GameObject& slots = ui::AddRect(screen, "Slots", {.size = {1080, 1380}});
    container.slotParent = &slots;
    container.prefSlotItem = BuildSlot;
    container.episodeTitle = &ui::AddText(screen, "EpisodeTitle", {{0, -230}, {700, 80}, ui::kTop},
                                          "", 56);
    ui::AddButton(screen, "Episodes", {{-400, -230}, {230, 100}, ui::kTop}, "Episodes", kButton)
        .onClick.Add({&home, [] {
            if (LobbyScene* lobby = LobbyScene::Instance()) lobby->OnOpenEpisodeSelect();
        }});
    ui::AddButton(screen, "Blueprint", {{400, -230}, {230, 100}, ui::kTop}, "Plan", kButton)
        .onClick.Add({&home, &EpisodeHome::OnShowBluePrint});

    // The effect scales this object and the banner is its child, so their scales multiply: when
    // the slots are hidden, a banner at 1 under a parent at 2 shows at twice its size.
    rt::GameObject& clear = ui::AddRect(screen, "EpisodeClear", {.size = {1080, 1380}});
    auto& clearEffect = clear.Add<UIEpisodeClearEffect>();
    rt::Image& banner = ui::AddPanel(clear, "ClearBanner", {{0, 420}, {860, 200}}, kMarker, 40);
    ui::AddText(banner.gameObject(), "ClearText", {.size = {820, 160}}, "Home finished!", 80);
    banner.blocksPointer = false;
    banner.gameObject().SetActive(false);
    clearEffect.banner = &banner.gameObject();
    container.episodeClearEffect = &clearEffect;
    container.epClearEffectObjects = {&clear};

    UISlotItemSelectWindow& window = BuildSelectWindow(screen);
    container.slotSelectWindow = &window;
    home.selectWindow = &window;
    UIBluePrintEffect& bluePrint = BuildBluePrint(screen);
    container.bluePrintEffect = &bluePrint;
    home.bluePrint = &bluePrint;
    // The progress is read inside the callback, not when the screen is built, so it yields the
    // episode that is current when the old one ends. Passing false keeps SwitchEpisode from
    // sending a network message.
    container.onEpisodeEnded = [&home] {
        const EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
        home.SwitchEpisode(progress.currentEpisodeNo(), progress.currentEpisodeSubNo(), false);
    };
    screen.SetActive(false);
    return home;
}

bool EpisodeHome::IsShown() const {
    return screen && screen->activeSelf();
}

void EpisodeHome::OnHomeButton() {
    IsShown() ? Hide() : Show();
}

// With no data loaded, or a current code that differs from loadedCode_, this starts a load and
// returns, leaving CheckEpisodeOnShow to OnEpisodeLoadDone. Otherwise it runs the check at once.
void EpisodeHome::Show() {
    if (!screen) return;
    BackButtonHandler::Instance()->ExecuteAll();
    screen->SetActive(true);
    if (map) map->SetActive(false);
    // The label names where the next press leads.
    if (homeLabel) homeLabel->text = "Map";
    const EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
    if (!container->episodeData() || loadedCode_ != progress.currentEpisodeCode) {
        SwitchEpisode(progress.currentEpisodeNo(), progress.currentEpisodeSubNo(), false);
        return;
    }
    container->CheckEpisodeOnShow();
}

// Closes the choice window and resets a selected slot while the screen is still on, then swaps
// back to the map.
void EpisodeHome::Hide() {
    if (selectWindow && selectWindow->IsShown()) selectWindow->Close();
    if (container) container->SetAsDefaultStateIfThereIsSelectedSlot(-1);
    if (screen) screen->SetActive(false);
    if (map) map->SetActive(true);
    if (homeLabel) homeLabel->text = "Home";
}

void EpisodeHome::OnShowBluePrint() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::BluePrint);
    if (bluePrint) bluePrint->UIOpen();
}

// Only a player's choice goes out through Net_SwitchEpisode. The loads from Show and after an
// episode's end pass false, because they take their numbers from the progress data, where that
// episode is already current.
void EpisodeHome::SwitchEpisode(int nEpisodeNo, int nEpisodeSubNo, bool isUserSwitch) {
    const int code = GlobalFunctions::GetEpisodeCode(nEpisodeNo, nEpisodeSubNo);
    if (isUserSwitch) NetworkMessageFunctions::Net_SwitchEpisode(code, 0);
    // Set before the load starts, so the reset to 0 on failure isn't overwritten should the
    // callback run within the call.
    loadedCode_ = code;
    container->LoadEpsodeData(nEpisodeNo, nEpisodeSubNo, selectWindow.get(),
                              [self = rt::Ref<EpisodeHome>(this)](bool loaded) {
                                  if (self) self->OnEpisodeLoadDone(loaded);
                              },
                              isUserSwitch);
}

void EpisodeHome::OnEpisodeLoadDone(bool loaded) {
    UILoadingBlocker::Instance()->CloseLoadingBlocker();
    EpisodeSeams::CloseEpisodeSelect();
    if (!loaded) {
        // Makes loadedCode_ differ from the current episode's code, so the next Show tries the
        // load again instead of taking the failed episode for loaded.
        loadedCode_ = 0;
        auto* notice =
            PopupManager::Instance()->ShowPopup<ErrorPopup>(&PopupLibrary::ErrorPopup, true);
        if (notice) notice->SetErrorMessage("This episode could not be opened. Try again later.");
        return;
    }
    // If Home was closed during the load, the check is skipped here; the next Show finds the data
    // in place and runs it.
    if (IsShown()) container->CheckEpisodeOnShow();
}

}  // namespace lark
