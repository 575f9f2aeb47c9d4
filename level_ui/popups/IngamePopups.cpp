/*
 * Builds the level scene's popups in code and holds the behaviour of the start slide, the options
 * and the quit popup. RegisterIngamePopups ties each name to a build function, which adds the
 * popup's component to a root object, makes its widgets and wires their clicks to the component's
 * methods. The options lead on to the quit popup, which either ends the play and lets GameManager
 * slide the board out, or loads the level scene again.
 */
#include "level_ui/popups/IngamePopups.h"

#include "board/flow/GameManager.h"
#include "board/input/HintController.h"
#include "board/model/IngameDataStorage.h"
#include "board/result/ResultPopups.h"
#include "board/setup/BlockBoard.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "data/level/LevelData.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/EnumSceneNames.h"
#include "framework/ui/SoundSwitches.h"
#include "level_ui/UIGoalItem.h"
#include "level_ui/popups/LevelFailPopups.h"
#include "level_ui/popups/PopUpLevelClearReward.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Scenes.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Slider.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr float kSlideSeconds = 0.5f;
// Counted from the end of the drop, so an untouched popup starts to leave 0.5 + 2.5 = 3 s after it
// starts to come in.
constexpr float kSlideStaySeconds = 2.5f;
constexpr float kSlideOutSeconds = 0.6f;
constexpr float kSlideHeight = 560;
constexpr rt::Color kSlideColor{0.22f, 0.26f, 0.45f};
constexpr rt::Color kOffColor{0.45f, 0.45f, 0.5f};
// The two bottom buttons of a popup take this offset with opposite signs.
constexpr float kButtonOffset = 200;

float ScreenHeightFor(const rt::GameObject& element) {
    const auto* canvas = element.GetInParents<rt::Canvas>();
    // Pixels divided by the canvas scale give canvas units: a screen 1920 pixels high at scale 1.5
    // is 1280 units high. With no canvas above the element the scale counts as 1.
    return rt::Screen::Current().size().y / (canvas ? canvas->scaleFactor() : 1);
}

std::string LevelTitle() {
    // The start slide calls this while it is being built, so the level has to be loaded by then.
    return rt::Format("LEVEL {0}", IngameDataStorage::Instance()->loadedLevelData->gid);
}

void BuildStartSlide(rt::GameObject& root) {
    auto& popup = root.Add<PopUpLevelStartSlidePopUp>();
    root.Add<rt::TapArea>().onTap.Add(
        {&popup, [&popup](const rt::PointerEvent&) { popup.ClickOnOtherArea(); }});
    rt::GameObject& panel =
        ui::AddPanel(root, "Panel", {.size = {960, kSlideHeight}}, kSlideColor).gameObject();
    popup.panel = &panel;
    ui::AddText(panel, "Title", {{0, 200}, {900, 110}}, LevelTitle(), 88);
    popup.goals = &UIGoalItem::Create(panel, {0, 20}, 800);
    // Left empty here; the popup's Start writes the line for the level's mode.
    popup.txtGameModeDescription = &ui::AddText(panel, "Task", {{0, -190}, {900, 90}}, "", 60);
}

// A switch of the option popup: two objects, one shown for on and one for off.
std::pair<rt::GameObject*, rt::GameObject*> AddSwitch(PopUpOptionIngame& popup,
                                                      rt::GameObject& panel,
                                                      const std::string& name, float y,
                                                      void (PopUpOptionIngame::*toggle)()) {
    rt::GameObject* on = nullptr;
    rt::GameObject* off = nullptr;
    // Both buttons take the same place and the same toggle. That works because the popup's Start
    // leaves just one of them shown, and each toggle swaps them.
    for (const bool state : {true, false}) {
        rt::Button& button = ui::AddButton(panel, name + (state ? "On" : "Off"),
                                           {{0, y}, {560, 120}}, name + (state ? ": on" : ": off"),
                                           state ? rt::Color{0.16f, 0.62f, 0.36f} : kOffColor);
        button.onClick.Add({&popup, toggle});
        popup.buttons.push_back(&button);
        (state ? on : off) = &button.gameObject();
    }
    return {on, off};
}

void BuildOptionPopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpOptionIngame>();
    // AddPopupPanel returns the body text; its parent is the panel that the other widgets go on.
    rt::GameObject& panel = *AddPopupPanel(root, "Paused").gameObject().parent();
    std::tie(popup.btnSFXOn, popup.btnSFXOff) =
        AddSwitch(popup, panel, "Sound", 110, &PopUpOptionIngame::ToggleSFX);
    std::tie(popup.btnBGMOn, popup.btnBGMOff) =
        AddSwitch(popup, panel, "Music", -30, &PopUpOptionIngame::ToggleBGM);
    AddPopupButton(popup, "Quit", -kButtonOffset)
        .onClick.Add({&popup, &PopUpOptionIngame::GameExit});
    AddPopupButton(popup, "Resume", kButtonOffset)
        .onClick.Add({&popup, &PopUpOptionIngame::Resume});
}

void BuildExitPopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpExitIngame>();
    AddPopupPanel(root, "Quit").text = "Leave this level, or try it again?";
    AddPopupButton(popup, "Leave", -kButtonOffset)
        .onClick.Add({&popup, &PopUpExitIngame::GameExit});
    AddPopupButton(popup, "Retry", kButtonOffset).onClick.Add({&popup, &PopUpExitIngame::Retry});
}

void BuildFailSlide(rt::GameObject& root) {
    auto& popup = root.Add<PopUpLevelFailSlide>();
    rt::Text& body = AddPopupPanel(root, "Out of moves!");
    popup.goals = &UIGoalItem::Create(*body.gameObject().parent(), {0, 60}, 700);
    // The offer is written from the same constant that BuyMove charges, so a new price changes
    // both.
    ui::AddText(*body.gameObject().parent(), "Offer", {{0, -110}, {780, 80}},
                rt::Format("5 more moves for {0} jewels", PopUpLevelFailSlide::price), 50);
    // Unlike its neighbour, this button gets no click here; the popup receives it as its btnClose.
    popup.btnClose = &AddPopupButton(popup, "No thanks", -kButtonOffset);
    AddPopupButton(popup, "Buy", kButtonOffset)
        .onClick.Add({&popup, &PopUpLevelFailSlide::BuyMove});
}

void BuildMoveRewardPopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpIngameMoveRewardAD>();
    rt::Text& body = AddPopupPanel(root, "3 more moves?");
    popup.goals = &UIGoalItem::Create(*body.gameObject().parent(), {0, 60}, 700);
    ui::AddText(*body.gameObject().parent(), "Offer", {{0, -110}, {780, 80}},
                "Watch an advert for 3 more moves", 50);
    // Wired to a handler of its own rather than a plain Close, because declining may bring up an
    // interstitial first.
    AddPopupButton(popup, "No thanks", -kButtonOffset)
        .onClick.Add({&popup, &PopUpIngameMoveRewardAD::OnCloseButtonHandler});
    AddPopupButton(popup, "Watch", kButtonOffset)
        .onClick.Add({&popup, &PopUpIngameMoveRewardAD::AddByAD});
}

void BuildRestartPopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpLevelRestart>();
    rt::Text& body = AddPopupPanel(root, "");
    rt::GameObject& panel = *body.gameObject().parent();
    // The title is built empty and found by its child name, "Title"; SetLevelInfo writes the level
    // number into it when the popup comes in.
    popup.textTitle = panel.FindChild("Title")->Get<rt::Text>();
    for (int i = 0; i < 3; ++i) {
        // (i - 1) * 110 sets the three stars around the middle, at x = -110, 0 and 110. They start
        // hidden, and SetLevelInfo shows the ones earned.
        rt::GameObject& star = ui::AddImage(panel, "Star" + std::to_string(i),
                                            {{(i - 1) * 110.0f, 175}, {90, 90}}, {.name = "Star"})
                                   .gameObject();
        star.SetActive(false);
        popup.IconStars.push_back(&star);
    }
    // Only an empty frame: SetLevelInfo clears it and fills it with goal slots each time the popup
    // comes in.
    popup.goalPanel = &ui::AddRect(panel, "Goals", {{0, 45}, {700, 180}});
    // Clear of the goals above and of Leave and Start below.
    rt::Button& advert =
        ui::AddButton(panel, "Advert", {{0, -100}, {560, 80}}, "+3 moves with an advert");
    advert.onClick.Add({&popup, &PopUpLevelRestart::ShowRewardAD});
    popup.buttons.push_back(&advert);
    // Kept apart from the button list so that PlayPopupInAnimation can hide the advert when
    // offline.
    popup.btnAdActive = &advert.gameObject();
    AddPopupButton(popup, "Leave", -kButtonOffset)
        .onClick.Add({&popup, &PopUpLevelRestart::BtnCloseClickHandler});
    AddPopupButton(popup, "Start", kButtonOffset)
        .onClick.Add({&popup, &PopUpLevelRestart::OnStartLevel});
}

void BuildSuccessPopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpLevelSuccess>();
    rt::Text& body = AddPopupPanel(root, "");
    rt::GameObject& panel = *body.gameObject().parent();
    popup.txtLevel = panel.FindChild("Title")->Get<rt::Text>();
    for (int i = 0; i < 3; ++i) {
        // Spaced as the stars of the restart popup are, but 130 apart: x = -130, 0 and 130.
        rt::GameObject& trophy =
            ui::AddImage(panel, "Trophy" + std::to_string(i), {{(i - 1) * 130.0f, 165}, {110, 110}},
                         {.name = "Trophy"})
                .gameObject();
        trophy.SetActive(false);
        popup.TrophyIcons.push_back(&trophy);
    }
    popup.txtScore = &ui::AddText(panel, "Score", {{0, 50}, {700, 90}}, "", 72);
    auto& gauge = ui::AddRect(panel, "Gauge", {{0, -60}, {560, 50}}).Add<rt::Slider>();
    popup.levelClearGiftProgress = &gauge;
    popup.txtRewardProgress = &ui::AddText(panel, "GaugeText", {{0, -130}, {400, 60}}, "", 48);
    popup.rewardBox =
        &ui::AddImage(panel, "RewardBox", {{330, -60}, {90, 90}}, {.name = "RewardBox"})
             .gameObject();
    rt::Button& button = AddPopupButton(popup, "NextOrOk");
    popup.txtNextOrOk = button.gameObject().GetInChildren<rt::Text>();
    button.onClick.Add({&popup, &PopUpLevelSuccess::OnNextOrOk});
    // Made last so that the opened box covers the whole panel, its button included, until claimed.
    popup.RewardResultPanel = &ui::AddRect(root, "RewardResultPanel", {.size = {860, 720}});
    PopUpLevelClearReward::Create(*popup.RewardResultPanel).gameObject().SetActive(true);
}

}  // namespace

std::string PopUpLevelStartSlidePopUp::GameModeLine() {
    const IngameDataStorage& level = *IngameDataStorage::Instance();
    // Reads the mode and the goals from the level's storage at the time of the call, so the
    // storage has to be set up for this level before the popup starts.
    switch (level.currentGameModeID) {
        case GameDefine::COLLECT_MODE:
            // Cherries among the goals decide the line, even when other blocks have to be
            // collected beside them.
            return level.collectGoals.contains(GameDefine::BLOCK_CHERRY) ? "Find the strawberries"
                                                                         : "Collect the Blocks!";
        case GameDefine::BRING_DOWN_MODE:
            return "Bring down the flowerpot!";
        case GameDefine::TILE_MODE:
            return "Find the Gems!";
        case GameDefine::SPLASH_MODE:
            return "Spread the Grass!";
        default:
            // A mode without a line of its own leaves the text empty.
            return "";
    }
}

void PopUpLevelStartSlidePopUp::Start() {
    if (goals) goals->LevelStart();
    if (txtGameModeDescription) txtGameModeDescription->text = GameModeLine();
}

void PopUpLevelStartSlidePopUp::PlayPopupInAnimation() {
    gameObject().localPosition = {};
    // Starts above the screen: with a screen 1280 units high, y is 280 + 1280 = 1560. The panel's
    // lower edge is then a full screen height above the middle, out of sight.
    panel->localPosition = {0, kSlideHeight * 0.5f + ScreenHeightFor(gameObject()), 1};
    rt::tween::LocalMove(*panel, {0, 0, 1}, kSlideSeconds).SetOwner(this).OnComplete([this] {
        // The handle is kept so that Close can cancel the timer when a tap comes first.
        closeTimer_ = rt::After(this, kSlideStaySeconds, [this] { Close(); });
    });
}

rt::Sequence PopUpLevelStartSlidePopUp::PlayPopupOutAnimation() {
    DisableColliders();
    // The panel leaves downwards, having come from above. On a screen 1280 units high it heads for
    // y = -2560, well past the lower edge.
    return rt::Sequence(this).Append(
        rt::tween::LocalMove(*panel, {0, -2 * ScreenHeightFor(gameObject()), 0}, kSlideOutSeconds));
}

void PopUpLevelStartSlidePopUp::Close() {
    // After a tap the timer may still be running; cancelled, it cannot call Close a second time.
    closeTimer_.Cancel();
    PopUpForIngame::Close();
}

void PopUpLevelStartSlidePopUp::ClickOnOtherArea() {
    // With another popup active, a tap that reaches this one must not close it.
    if (PopupManager::Instance()->GetActivePopup() == this) Close();
}

void PopUpOptionIngame::Start() {
    PopUpForIngame::Start();
    if (!DataManager::Instance()->HasAllData()) {
        // Without stored options only the "on" buttons stay, which matches the initial true of
        // both flags; the sound itself is left as it is.
        btnSFXOff->SetActive(false);
        btnBGMOff->SetActive(false);
        return;
    }
    const LocalGameOption& stored = DataManager::LocalOption();
    // ToggleSFX flips the flag before it uses it, so the flag is first set to the opposite of the
    // stored value. Stored true makes it false here, and the toggle turns it back to true, shows
    // the "on" button and applies the sound. The music below is handled the same way.
    isSFXOn_ = !stored.Option_SFX;
    ToggleSFX();
    isBGMOn_ = !stored.Option_BGM;
    ToggleBGM();
}

void PopUpOptionIngame::ToggleSFX() {
    isSFXOn_ = !isSFXOn_;
    btnSFXOff->SetActive(!isSFXOn_);
    btnSFXOn->SetActive(isSFXOn_);
    // Reads the state back from the "on" button, so it has to follow the line that sets that
    // button.
    SwitchSoundEffects(btnSFXOn->activeSelf());
    if (DataManager::Instance()->HasAllData()) DataManager::LocalOption().Option_SFX = isSFXOn_;
}

void PopUpOptionIngame::ToggleBGM() {
    isBGMOn_ = !isBGMOn_;
    btnBGMOff->SetActive(!isBGMOn_);
    btnBGMOn->SetActive(isBGMOn_);
    SwitchMusic(isBGMOn_);
    // Without the player's data the switch still acts on the music, but the choice is not stored.
    if (DataManager::Instance()->HasAllData()) DataManager::LocalOption().Option_BGM = isBGMOn_;
}

void PopUpOptionIngame::GameExit() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::IngameQuitPopUp, true);
    Close();
}

void PopUpExitIngame::GameExit() {
    // At once: the board would take a swap while the popup slides away.
    GameManager::Instance()->EndPlay();
    // Set before Close, since the action runs on closing: the hint timer stops and the board
    // slides out only once the popup is gone.
    SetPopupClosedAction({this, [] {
                              GameManager::Instance()->getController<HintController>()->StopTimer();
                              GameManager::Instance()->SlideOutAndFinish(GAME_FINISH_TYPE::QUIT);
                          }});
    Close();
}

void PopUpExitIngame::Retry() {
    // Offline the failed try goes unreported, but the retry itself goes ahead.
    if (!GlobalFunctions::IsOffline()) {
        NetworkMessageFunctions::Net_LevelFailCount(
            IngameDataStorage::Instance()->loadedLevelData->gid);
    }
    rt::Scenes::Current().LoadAsync(NameOf(EnumSceneNames::Ingame));
    Close();
}

void RegisterIngamePopups(PopupLibrary& library) {
    // Popups are asked for through these fields, as PopUpOptionIngame::GameExit does with
    // IngameQuitPopUp, so a field has to be set before its popup is first shown.
    library.LevelStartSlidePopUp = RegisterPopup("LevelStartSlidePopUp", BuildStartSlide);
    library.IngameOptionPopUp = RegisterPopup("IngameOptionPopUp", BuildOptionPopup);
    library.IngameQuitPopUp = RegisterPopup("IngameQuitPopUp", BuildExitPopup);
    library.LevelFailSlidePopup = RegisterPopup("LevelFailSlidePopup", BuildFailSlide);
    library.PopUpIngameMoveRewardAD =
        RegisterPopup("PopUpIngameMoveRewardAD", BuildMoveRewardPopup);
    library.PopUpLevelRestart = RegisterPopup("PopUpLevelRestart", BuildRestartPopup);
    library.LevelSuccessSlidePopUp = RegisterPopup("LevelSuccessSlidePopUp", BuildSuccessPopup);
    RegisterSharedNotices(library);
    library.LevelStartPopup = kLevelStartPopupTemplate;  // The lobby's.
}

}  // namespace lark
