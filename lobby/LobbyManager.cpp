/*
 * Puts the stage map, the background theme and the sound options into their opening state when the
 * lobby starts, and opens the piggy bank, sale and option popups on request. The stages are
 * counted first, because the check for a newly reached stage compares against that count. That
 * check either takes over theme and scrolling for a reveal or leaves both to the ordinary
 * placement. A tap on the piggy bank goes to the server first, and only a successful answer opens
 * the bank.
 */
#include "lobby/LobbyManager.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "data/GlobalFunctions.h"
#include "framework/core/DevHooks.h"
#include "framework/popup/PopupManager.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/map/StageTheme.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LobbyAlerts.h"
#include "lobby/popups/OptionPopup.h"
#include "lobby/shop/PiggyBank.h"
#include "lobby/shop/ShopPopups.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Format.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Clock.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

constexpr float kRevealScrollSeconds = 2;

int PlayerLevel() {
    return DataManager::MyInfo().GetCurrentGameLevel();
}

// One key per stage, so each reveal is remembered separately: stage 3 gives "StageOpened3".
std::string StageOpenedKey(int stage) {
    return rt::Format("{0}{1}", LobbyManager::kStageOpenedKey, stage);
}

}  // namespace

void LobbyManager::Awake() {
    if (!instance_) instance_ = this;
    // The clock is shared, so any other time scale set on it before the lobby opened ends here.
    rt::Clock::Current().timeScale = 1;
}

void LobbyManager::Start() {
    SetMaxStage();
    // After a reveal the map is moved by the popup's close handler and the theme is already that
    // of the stage before. The ordinary placement would override both.
    if (!CheckNewStage()) {
        SetMyStage();
        SetMyTheme();
    }
    ApplySoundOptions();
    CheckDebugMode();
}

void LobbyManager::CheckDebugMode() {
    if (testObject) testObject->SetActive(DevHooks::Current().IsInstalled());
}

void LobbyManager::SetMaxStage() {
    const int maxLevel = DataManager::LevelData().MaxLevel();
    // An empty store still shows the first stage.
    GameDefine::CURRENT_MAX_STAGE =
        std::max(1, static_cast<int>(std::ceil(static_cast<double>(maxLevel) /
                                               GameDefine::LEVEL_COUNT_ON_STAGE)));
    if (StageScroller) StageScroller->SetStageTotalCount(GameDefine::CURRENT_MAX_STAGE);
}

// The remainder test finds the first level of a stage. If a stage held 20 levels, level 21 would
// leave 1 and pass, while level 22 would leave 2 and return false.
bool LobbyManager::CheckNewStage() {
    const int level = PlayerLevel();
    const int stage = DataManager::Instance()->MyStage();
    rt::Preferences& preferences = rt::Preferences::Current();
    // A stage past the map's end (every stored level cleared) waits for its levels to arrive.
    if (stage < 2 || stage > GameDefine::CURRENT_MAX_STAGE ||
        level % GameDefine::LEVEL_COUNT_ON_STAGE != 1 || preferences.Has(StageOpenedKey(stage))) {
        return false;
    }
    // Written before the popup is asked for, so a stage is revealed once on this device even if
    // the player leaves while the popup is open.
    preferences.SetInt(StageOpenedKey(stage), 1);
    // The reveal starts from the stage being left, so its theme is the one to show first.
    if (ThemeManager* themes = ThemeManager::Instance())
        themes->SetTheme(ThemeManager::GetThemeIndexByStageNum(stage - 1));
    auto* popup = PopupManager::Instance()->ShowPopup<PopUpNewStage>(&PopupLibrary::PopUpNewStage);
    if (popup) {
        popup->SetPopupClosedAction({this, &LobbyManager::OnCloseNewStagePopUp});
        popup->SetData(stage - 1, stage);
    }
    return true;
}

void LobbyManager::OnCloseNewStagePopUp() {
    const int stage = DataManager::Instance()->MyStage();
    if (!StageScroller) return;
    // The jump sets the starting point, so the tween travels exactly one stage. A stage below 2
    // never gets a reveal, so stage - 1 is at least 1.
    StageScroller->MoveToStage(stage - 1);
    StageScroller->MoveToStageTween(stage, kRevealScrollSeconds);
}

void LobbyManager::SetMyStage() {
    if (!StageScroller) return;
    const int stage = DataManager::Instance()->MyStage();
    const int level = PlayerLevel();
    // The move waits for the list's item-created event instead of running at once. Stage and level
    // are captured now, so the map goes to the place the player had when the lobby started.
    StageScroller->onItemCreated.Add({this, [this, stage, level] {
                                          AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL(
                                              "04. Lobby scene Displayed");
                                          StageScroller->MoveToLevelBall(stage, level);
                                      }});
}

void LobbyManager::SetMyTheme() {
    if (ThemeManager* themes = ThemeManager::Instance()) {
        themes->SetTheme(ThemeManager::GetThemeIndexByStageNum(DataManager::Instance()->MyStage()));
    }
}

void LobbyManager::OnClickPiggyBankIcon() {
    PopupManager& popups = *PopupManager::Instance();
    if (GlobalFunctions::IsOffline()) {
        popups.ShowPopup(&PopupLibrary::PopUpConnectionLost);
        return;
    }
    if (!IsOnPiggy()) return;
    // Raised before the request leaves and lowered first thing in the answer, on success and
    // failure alike, so a failed request does not leave the lobby blocked.
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    RequestPiggyInfo({this, [this](bool result) {
                          UILoadingBlocker::Instance()->CloseLoadingBlocker();
                          if (result) PopUpPiggyBank();
                      }});
}

void LobbyManager::RequestPiggyInfo(rt::Delegate<bool> callback) {
    NetworkMessageFunctions::Net_PiggyBankInfo(std::move(callback));
}

void LobbyManager::PopUpPiggyBank() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpPiggyBank, true);
}

void LobbyManager::CheckPiggyBankPopUp() {
    PiggyBankInfo& bank = DataManager::ContentsDataInfo().PiggyBankInfo();
    if (!CanUsePiggy() || GlobalFunctions::IsOffline() || !bank.CanAutoPopUpByCache()) return;
    // Saved before the bank opens, and only once every condition above has passed; a return above
    // leaves the cache as it was.
    PiggyBankInfo::SaveIsNewMemberCache();
    PopUpPiggyBank();
}

void LobbyManager::CheckBlackFridayPopUp() {
    if (!UILobbyBtnBlackFriday::IsShown() ||
        DataManager::ContentsDataInfo().IsBlackFridaySessionPopUp) {
        return;
    }
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpBlackFriday, true);
}

void LobbyManager::PopUpOption() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::OptionPopup);
}

}  // namespace lark
