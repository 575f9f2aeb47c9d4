#include "lobby/LobbyManager.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "framework/popup/PopupManager.h"
#include "lobby/map/StageTheme.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LobbyAlerts.h"
#include "lobby/popups/OptionPopup.h"
#include "runtime/core/Format.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

constexpr float kRevealScrollSeconds = 2;

int PlayerLevel() {
    return DataManager::MyInfo().GetCurrentGameLevel();
}

std::string StageOpenedKey(int stage) {
    return rt::Format("{0}{1}", LobbyManager::kStageOpenedKey, stage);
}

}  // namespace

void LobbyManager::Awake() {
    if (!instance_) instance_ = this;
    rt::Clock::Current().timeScale = 1;
}

void LobbyManager::Start() {
    SetMaxStage();
    if (!CheckNewStage()) {
        SetMyStage();
        SetMyTheme();
    }
    ApplySoundOptions();
}

void LobbyManager::SetMaxStage() {
    const int maxLevel = DataManager::LevelData().MaxLevel();
    // An empty store still shows the first stage.
    GameDefine::CURRENT_MAX_STAGE =
        std::max(1, static_cast<int>(std::ceil(static_cast<double>(maxLevel) /
                                               GameDefine::LEVEL_COUNT_ON_STAGE)));
    if (StageScroller) StageScroller->SetStageTotalCount(GameDefine::CURRENT_MAX_STAGE);
}

bool LobbyManager::CheckNewStage() {
    const int level = PlayerLevel();
    const int stage = DataManager::Instance()->MyStage();
    rt::Preferences& preferences = rt::Preferences::Current();
    // A stage past the map's end (every stored level cleared) waits for its levels to arrive.
    if (stage < 2 || stage > GameDefine::CURRENT_MAX_STAGE ||
        level % GameDefine::LEVEL_COUNT_ON_STAGE != 1 || preferences.Has(StageOpenedKey(stage))) {
        return false;
    }
    preferences.SetInt(StageOpenedKey(stage), 1);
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
    StageScroller->MoveToStage(stage - 1);
    StageScroller->MoveToStageTween(stage, kRevealScrollSeconds);
}

void LobbyManager::SetMyStage() {
    if (!StageScroller) return;
    const int stage = DataManager::Instance()->MyStage();
    const int level = PlayerLevel();
    StageScroller->onItemCreated.Add(
        {this, [this, stage, level] { StageScroller->MoveToLevelBall(stage, level); }});
}

void LobbyManager::SetMyTheme() {
    if (ThemeManager* themes = ThemeManager::Instance()) {
        themes->SetTheme(ThemeManager::GetThemeIndexByStageNum(DataManager::Instance()->MyStage()));
    }
}

void LobbyManager::PopUpOption() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::OptionPopup);
}

}  // namespace lark
