#include "level_ui/popups/IngamePopups.h"

#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "board/result/LevelResultChecker.h"
#include "data/level/LevelData.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/EnumSceneNames.h"
#include "runtime/core/Scenes.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideStaySeconds = 2.5f;
constexpr rt::Vec3 kAboveTheScreen{0, 1600, 0};
constexpr rt::Color kSlideColor{0.22f, 0.26f, 0.45f};
constexpr float kButtonOffset = 200;

std::string LevelTitle() {
    return rt::Format("LEVEL {0}", IngameDataStorage::Instance()->loadedLevelData->gid);
}

const char* TaskOfLevel() {
    const IngameDataStorage& level = *IngameDataStorage::Instance();
    if (level.IsBringDownMode()) return "Bring down the flowerpot!";
    if (level.IsTileMode()) return "Find the Gems!";
    if (level.IsSpashMode()) return "Spread the Grass!";
    return level.IsGoalBlock(GameDefine::BLOCK_CHERRY) ? "Find the strawberries"
                                                       : "Collect the Blocks!";
}

void BuildStartSlide(rt::GameObject& root) {
    auto& popup = root.Add<PopUpLevelStartSlidePopUp>();
    root.Add<rt::TapArea>().onTap.Add(
        {&popup, [&popup](const rt::PointerEvent&) { popup.ClickOnOtherArea(); }});
    rt::GameObject& panel =
        rt::ui::AddPanel(root, "Panel", {.size = {960, 360}}, kSlideColor).gameObject();
    rt::ui::AddText(panel, "Title", {{0, 70}, {900, 110}}, LevelTitle(), 88);
    rt::ui::AddText(panel, "Task", {{0, -70}, {900, 90}}, TaskOfLevel(), 60);
}

void BuildRestartPopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpLevelRestart>();
    const bool outOfMoves = LevelResultChecker::currentResult == CURRENT_LEVEL_RESULT::FAIL;
    AddPopupPanel(root, LevelTitle()).text =
        outOfMoves ? "Out of moves!" : "Nothing on this board can match.";
    AddPopupButton(popup, "Leave", -kButtonOffset).onClick.Add({&popup, &PopUpLevelRestart::Close});
    AddPopupButton(popup, "Retry", kButtonOffset)
        .onClick.Add({&popup, &PopUpLevelRestart::OnStartLevel});
}

void BuildExitPopup(rt::GameObject& root) {
    auto& popup = root.Add<PopUpExitIngame>();
    AddPopupPanel(root, "Paused").text = "Go on, or leave this level?";
    AddPopupButton(popup, "Leave", -kButtonOffset).onClick.Add({&popup, &PopUpExitIngame::Quit});
    AddPopupButton(popup, "Resume", kButtonOffset).onClick.Add({&popup, &PopUpExitIngame::Close});
}

}  // namespace

void PopUpLevelStartSlidePopUp::PlayPopupInAnimation() {
    gameObject().localPosition = kAboveTheScreen;
    slideIn_ = rt::Sequence(this)
                   .Append(rt::tween::LocalMove(gameObject(), {}, kSlideSeconds))
                   .AppendInterval(kSlideStaySeconds)
                   .OnComplete([this] { Close(); });
}

rt::Sequence PopUpLevelStartSlidePopUp::PlayPopupOutAnimation() {
    slideIn_.Kill();
    return rt::Sequence(this).Append(
        rt::tween::LocalMove(gameObject(), -kAboveTheScreen, EffectDuration));
}

void PopUpLevelStartSlidePopUp::ClickOnOtherArea() {
    if (PopupManager::Instance()->GetActivePopup() == this) Close();
}

void PopUpLevelRestart::OnStartLevel() {
    SetPopupClosedAction({});
    rt::Scenes::Current().LoadAsync(NameOf(EnumSceneNames::Ingame));
    Close();
}

void PopUpExitIngame::Quit() {
    Close();
    GameManager::Instance()->SlideOutAndFinish(GAME_FINISH_TYPE::QUIT);
}

void RegisterIngamePopups(PopupLibrary& library) {
    library.LevelStartSlidePopUp = RegisterPopup("LevelStartSlidePopUp", BuildStartSlide);
    library.PopUpLevelRestart = RegisterPopup("PopUpLevelRestart", BuildRestartPopup);
    library.IngameQuitPopUp = RegisterPopup("IngameQuitPopUp", BuildExitPopup);
    library.IngameOptionPopUp = RegisterPopup("IngameOptionPopUp", BuildExitPopup);
}

}  // namespace lark
