/*
 * Shows a level before it is played and, on Play, hands its record to the level scene. SetData
 * binds the popup either to a stored record, with goals and stars, or to a bare number; Start
 * binds the player's own level if nobody has. OnStartLevel takes the record from the stored levels
 * or asks the server, and both ways end in StartLevel. The booster choices live in
 * GlobalDataStorage, outside the popup, and survive its closing only when isLevelStart_ is set.
 */
#include "lobby/popups/LevelStartPopup.h"

#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/LobbyManager.h"
#include "lobby/popups/MovesAdvert.h"
#include "net/NetworkMessageFunctions.h"
#include "net/RequestEnums.h"
#include "runtime/core/Format.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/Text.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

// Does nothing when there is no lobby, so it can also be called from an answer that arrives after
// the lobby has gone.
void SetLobbyInteractable(bool interactable) {
    if (LobbyManager* lobby = LobbyManager::Instance()) {
        if (rt::CanvasGroup* group = lobby->CanvasGroup()) group->interactable = interactable;
    }
}

}  // namespace

void StartLevel(std::shared_ptr<LevelData> record) {
    if (record && record->gid == 1)
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("05. First LEVEL CLICKED");
    // The record is stored before the switch, so it is in place when the level scene looks for it.
    // The move empties record, which is why gid is read above.
    GlobalDataStorage::Instance()->loadLevelData = std::move(record);
    SceneController::SwitchScene(EnumSceneNames::Ingame);
}

void LevelStartPopup::SetData(std::shared_ptr<LevelData> record) {
    // The literal 0 picks the int overload, so a null record binds level 0 by number alone.
    if (!record) return SetData(0);
    isBound_ = true;
    isLevelTest_ = false;
    targetLevel_ = record->gid;
    levelData_ = std::move(record);
    // Uses the member because record was emptied by the move. SetStarPoint in turn needs
    // targetLevel_, set above.
    SetLevelInfo(*levelData_);
    SetStarPoint();
}

void LevelStartPopup::SetData(int level) {
    isBound_ = true;
    isLevelTest_ = true;
    targetLevel_ = level;
    levelData_.reset();
    if (textTitle) textTitle->text = rt::Format("LEVEL {0}", level);
}

void LevelStartPopup::SetLevelInfo(const LevelData& record) {
    if (textTitle) textTitle->text = rt::Format("LEVEL {0}", record.gid);
    dicGoalData_ = ParseGoalData(record.goal_data);
    ShowGoalIcons(goalObjects, dicGoalData_);
}

// Only levels below the player's current one can show earned stars. With no user, a later level or
// no history, the icons stay as they were set up.
void LevelStartPopup::SetStarPoint() {
    if (!DataManager::HasUserInfo() ||
        targetLevel_ >= DataManager::MyInfo().GetCurrentGameLevel()) {
        return;
    }
    const std::optional<LevelHistory> history =
        DataManager::LevelHistoryDataContainer().GetHistory(targetLevel_);
    if (!history) return;
    for (int k = 0; k < static_cast<int>(IconStars.size()); ++k) {
        // A starPoint of 2 lights icons 0 and 1 and switches off the rest.
        if (IconStars[k]) IconStars[k]->SetActive(k < history->starPoint);
    }
}

void LevelStartPopup::Start() {
    // Shown without a binding (by the level scene's Next, say): the player's own level.
    if (isBound_) return;
    const int level = DataManager::UserInfo().GetCurrentGameLevel();
    std::shared_ptr<LevelData> record = DataManager::LevelData().GetLevelData(level);
    if (record) {
        SetData(std::move(record));
    } else {
        SetData(level);
    }
}

void LevelStartPopup::PopupCreated() {
    DefaultPopup::PopupCreated();
    GlobalDataStorage::Instance()->AllClearBooster();
}

void LevelStartPopup::OnPopupClosed() {
    // After Play the choices must stay, since the level scene is still to use them.
    if (!isLevelStart_) GlobalDataStorage::Instance()->AllClearBooster();
    DefaultPopup::OnPopupClosed();
}

void LevelStartPopup::PlayPopupInAnimation() {
    DefaultPopup::PlayPopupInAnimation();
    gameObject().SetActive(true);
    gameObject().localPosition = startPos;
    CheckNetworkForAd();
}

rt::Sequence LevelStartPopup::PlayPopupOutAnimation() {
    // From here on goals() is empty, even while the popup is still animating out.
    dicGoalData_.clear();
    return DefaultPopup::PlayPopupOutAnimation();
}

// Runs on each showing, so the advert panel follows the connection at that moment, while Play is
// offered offline too.
void LevelStartPopup::CheckNetworkForAd() {
    if (btnPlayNormal) btnPlayNormal->gameObject().SetActive(true);
    if (ADButtonPanel) ADButtonPanel->SetActive(!GlobalFunctions::IsOffline());
}

void LevelStartPopup::OnStartLevel() {
    if (SceneController::ThisSceneName() == EnumSceneNames::Lobby) SetLobbyInteractable(false);
    // Set before Close, because OnPopupClosed reads it to decide whether the boosters are cleared.
    isLevelStart_ = true;
    if (isLevelTest_) {
        LoadLevelFromServer();
    } else {
        LoadLevelFromCache();
    }
    Close();
}

void LevelStartPopup::LoadLevelFromCache() {
    // Looked up again by number instead of using levelData_; a level no longer stored is asked
    // from the server.
    std::shared_ptr<LevelData> record = DataManager::LevelData().GetLevelData(targetLevel_);
    if (!record) return LoadLevelFromServer();
    StartLevel(std::move(record));
}

void LevelStartPopup::LoadLevelFromServer() {
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    // Captures nothing, so it does not depend on the popup, which OnStartLevel closes right after
    // the request is sent.
    const auto onAnswer = [](std::shared_ptr<LevelData> record) {
        // Comes first so that the blocker goes away whether or not a level was found.
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        if (!record) {
            rt::LogError("No Level");
            SetLobbyInteractable(true);  // Nothing starts, so the map takes taps again.
            return;
        }
        StartLevel(std::move(record));
    };
    // The popup is gone when the answer comes; the run's own object takes it.
    NetworkMessageFunctions::Net_LoadLevel({&EnsureKeepAliveRoot(), onAnswer},
                                           DataManager::GetVLUID(), targetLevel_);
}

void LevelStartPopup::ShowRewardAD() {
    // The popup may be closed while the advert runs, so the callback holds a Ref and checks it
    // before starting the level.
    OfferThreeMovesAdvert(myLog, [self = rt::Ref<LevelStartPopup>(this)] {
        if (self) self->OnStartLevel();
    });
}

}  // namespace lark
