/*
 * Draws a stored level each time the popup plays in, shows its goals, and starts it at the cost of
 * a life. The drawn record is kept both in targetLevelData_ and in GlobalDataStorage, so the draw
 * has to come before OnStartLevel. A start, direct or after the advert offer, closes the popup and
 * goes through StartExtraLevel, which waits for the server's answer before it switches scene.
 */
#include "lobby/popups/PopUpRandomLevelStart.h"

#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "data/player/LifeSystem.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/popups/MovesAdvert.h"
#include "lobby/topbar/UILobbyMain.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Random.h"
#include "runtime/ui/Text.h"

namespace lark {

void PopUpRandomLevelStart::PlayPopupInAnimation() {
    gameObject().SetActive(true);
    gameObject().localPosition = {};
    SetRandomLevel();
    // Input stays off while the tween moves the popup; without a tween it comes back at once.
    DisableColliders();
    if (tween) {
        tween->ShowPopup({this, [this] { EnableColliders(); }});
    } else {
        EnableColliders();
    }
    CheckNetworkForAd();
}

rt::Sequence PopUpRandomLevelStart::PlayPopupOutAnimation() {
    dicGoalData_.clear();
    return SimplePopup::PlayPopupOutAnimation();
}

void PopUpRandomLevelStart::SetRandomLevel() {
    // Drawn among the stored records, so a gap in the stored range is never drawn.
    const GameLevelDataContainer& store = DataManager::LevelData();
    // With no records the target stays as it was, null on a first opening, and OnStartLevel then
    // returns without spending a life.
    if (store.levelDataList.empty()) return;
    const int drawn = rt::Random().Range(0, static_cast<int>(store.levelDataList.size()));
    targetLevelData_ = store.levelDataList[drawn];
    GlobalDataStorage::Instance()->loadLevelData = targetLevelData_;
    SetLevelInfo(*targetLevelData_);
}

void PopUpRandomLevelStart::SetLevelInfo(const LevelData& record) {
    if (textTitle) textTitle->text = "Extra LEVEL";
    dicGoalData_ = ParseGoalData(record.goal_data);
    ShowGoalIcons(goalObjects, dicGoalData_);
}

void PopUpRandomLevelStart::CheckNetworkForAd() {
    const bool offline = GlobalFunctions::IsOffline();
    if (btnAdActive) btnAdActive->SetActive(!offline);
    if (btnAdDisable) btnAdDisable->SetActive(offline);
}

void PopUpRandomLevelStart::OnStartLevel() {
    if (!targetLevelData_) return;
    // Read before Close, so that nothing after it depends on the popup.
    const int gid = targetLevelData_->gid;
    Close();
    StartExtraLevel(gid);
}

void StartExtraLevel(int gid) {
    if (!LifeSystem::Instance()->UseLife()) {
        rt::LogError("라이프 부족");
        return;
    }
    UILoadingBlocker::Instance()->ShowGameEnterEffect();
    const auto onStarted = [](bool result) {
        // A failed answer is only logged: the life is already spent, and the player still enters
        // the level.
        if (!result) rt::LogError("level start failed");
        if (UILobbyMain* lobby = UILobbyMain::Instance()) lobby->HideObjects();
        SceneController::SwitchScene(EnumSceneNames::Ingame);
    };
    // The popup has closed by now; the run's own object waits for the answer.
    NetworkMessageFunctions::Net_LevelStart(gid, {&EnsureKeepAliveRoot(), onStarted});
}

void PopUpRandomLevelStart::ShowRewardAD() {
    OfferThreeMovesAdvert(myLog, [self = rt::Ref<PopUpRandomLevelStart>(this)] {
        if (self) self->OnStartLevel();
    });
}

}  // namespace lark
