/*
 * Runs the offers of more moves, for jewels or for an advert, and the restart popup with its goals
 * and stars. Advert requests go out through AskForAdvert and come back in RewardADResult. The
 * restart popup either reloads the level scene and drops its closed action, or leaves through
 * BtnCloseClickHandler, which keeps that action.
 */
#include "level_ui/popups/LevelFailPopups.h"

#include "board/flow/GameManager.h"
#include "board/input/HintController.h"
#include "board/model/IngameDataStorage.h"
#include "board/setup/BlockBoard.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "data/level/LevelData.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/EnumSceneNames.h"
#include "level_ui/UIGoalItem.h"
#include "level_ui/popups/AdvertRoad.h"
#include "net/NetworkMessageFunctions.h"
#include "net/RequestEnums.h"
#include "runtime/core/Format.h"
#include "runtime/core/Scenes.h"
#include "runtime/ui/Build.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "services/store/PaymentManager.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr char kRewardFailed[] = "광고 보상 획득 실패.";

void ReloadLevel() {
    rt::Scenes::Current().LoadAsync(NameOf(EnumSceneNames::Ingame));
}

// minLength may exceed the prefix: "tsf" alone fails the 4 asked for it, so DisplayCode has a
// fourth character to work with.
bool StartsWith(const std::string& text, std::string_view prefix, std::size_t minLength) {
    return text.size() >= minLength && text.starts_with(prefix);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // At the last part end is npos and the huge length is cut at the end of the text. Empty
        // text gives one empty part, so parts[0] exists for every result.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

InterstitialRule::InterstitialRule() {
    // The count is taken once, at construction; without user info tries_ keeps its initial value.
    if (DataManager::HasUserInfo()) {
        tries_ = DataManager::StatisticInfo().level_try_all_count_this_session;
    }
}

void InterstitialRule::ShowInterstitial() const {
    // Every second try: counts of 2, 4 and 6 show one, while 0, 1 and 3 do not.
    if (tries_ >= 1 && tries_ % 2 == 0) GoogleMobileAdsManager::Instance()->ShowInterstitial();
}

void PopUpLevelFailSlide::Start() {
    PopUpForIngame::Start();
    isBuy_ = false;
    if (goals) goals->LevelStart();
}

void PopUpLevelFailSlide::BuyMove() {
    if (!PaymentManager::Instance()->CheckJewel(price)) return;
    // Set before Close, so the outcome stands when the closing is handled; with too few jewels it
    // stays false and the popup stays open.
    isBuy_ = true;
    PaymentManager::Instance()->SpendJewel(price);
    Close();
}

void PopUpIngameMoveRewardAD::Start() {
    PopUpForIngame::Start();
    isAdded_ = false;
    if (goals) goals->LevelStart();
}

void PopUpIngameMoveRewardAD::AddByAD() {
    const rt::Ref<PopUpIngameMoveRewardAD> self = this;
    AskForAdvert(Enum_AD_Type::move3_Popup, [self](bool success) {
        // The answer can come after the popup has gone; it is then dropped.
        if (self) self->RewardADResult(success);
    });
}

void PopUpIngameMoveRewardAD::RewardADResult(bool success) {
    if (success) {
        NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_3_MOVE);
        isAdded_ = true;
        return Close();
    }
    rt::LogError("{0}", kRewardFailed);
    Close();
    interstitial_.ShowInterstitial();
}

void PopUpIngameMoveRewardAD::OnCloseButtonHandler() {
    interstitial_.ShowInterstitial();
    Close();
}

std::string PopUpLevelRestart::DisplayCode(const std::string& code) {
    if (StartsWith(code, "opu", 3)) return "opu1";
    if (StartsWith(code, "oto", 3)) return "otob";
    // Has to follow the "oto" test, whose codes would match here too: "oto5" gives "otob", "ota"
    // gives "ot".
    if (StartsWith(code, "ot", 3)) return "ot";
    if (StartsWith(code, "oro", 3)) return "oro1";
    if (StartsWith(code, "tsf", 4)) {
        const std::string sofa = code.substr(0, 4);
        // "tsf3a" is cut to "tsf3", becomes "tsf2" and ends as "tsf2g"; "tsf1a" gives "tsf1g".
        return (sofa == "tsf3" ? std::string("tsf2") : sofa) + "g";
    }
    return code;
}

std::vector<PopUpLevelRestart::ShownGoal> PopUpLevelRestart::ParseGoalData(
    const std::string& goalData) {
    std::vector<ShownGoal> goals;
    for (const std::string& item : Split(goalData, '/')) {
        // The first empty item ends the list, so a slash at the end adds no goal and whatever
        // follows a double slash is not read.
        if (item.empty()) break;
        const std::vector<std::string> parts = Split(item, '_');
        if (parts.size() < 2) continue;
        // The count is where the level's parser reads it: last of three parts.
        ShownGoal goal{DisplayCode(parts[0]), parts.size() > 2 ? parts[2] : parts[1]};
        // Codes that display alike share the first one's place and take the last one's count:
        // "ota_3/otb_5" gives a single "ot" with 5.
        const auto earlier = std::ranges::find(goals, goal.code, &ShownGoal::code);
        if (earlier != goals.end()) {
            earlier->count = goal.count;
        } else {
            goals.push_back(std::move(goal));
        }
    }
    return goals;
}

void PopUpLevelRestart::PopupCreated() {
    DefaultPopup::PopupCreated();
    // The back key leaves as the keeping close button does; a bare Close would drop the action
    // and leave the player on a board that takes no input.
    RemoveCloseButtonEvent();
    RegisterCloseButtonEvent({this, &PopUpLevelRestart::BtnCloseClickHandler});
}

void PopUpLevelRestart::PlayPopupInAnimation() {
    gameObject().SetActive(true);
    SetLevelInfo(GlobalDataStorage::Instance()->loadLevelData);
    // Offline, the button could only lead to the lost-connection notice.
    if (btnAdActive) btnAdActive->SetActive(!GlobalFunctions::IsOffline());
    DefaultPopup::PlayPopupInAnimation();
}

void PopUpLevelRestart::SetLevelInfo(std::shared_ptr<LevelData> level) {
    if (!level) return;
    textTitle->text = rt::Format("LEVEL {0}", level->gid);
    dicGoalData_ = ParseGoalData(level->goal_data);
    // A spread level's record counts one spread; the board counted the slots to spread on.
    const IngameDataStorage* storage = IngameDataStorage::Instance();
    // The storage describes the loaded level, so its count is used only if that is the level shown
    // here.
    if (storage && storage->loadedLevelData && storage->loadedLevelData->gid == level->gid) {
        for (ShownGoal& goal : dicGoalData_) {
            if (goal.code == GameDefine::TILE_SPLASH_CODE && storage->IsGoalBlock(goal.code)) {
                goal.count = std::to_string(storage->goalBlocks.at(goal.code));
            }
        }
    }
    if (goalPanel) {
        for (rt::GameObject* child : goalPanel->children()) child->Destroy();
        const int shown = std::min(static_cast<int>(dicGoalData_.size()), kShownGoals);
        const std::vector<float> places = GoalLayout::Places(shown, 640);
        for (int i = 0; i < shown; ++i) {
            const ShownGoal& goal = dicGoalData_[i];
            GoalSlot slot = AddGoalSlot(*goalPanel, goal.code, 0, places[i], 100, 52);
            // The slot is made with 0 because the count is kept as text; it is written in here.
            slot.count->text = goal.count;
        }
    }
    if (!DataManager::Instance()->HasAllData()) return;
    // Only levels below the player's current one show stars; a starPoint of 2 shows elements 0 and
    // 1.
    const bool replay = level->gid < DataManager::UserInfo().GetCurrentGameLevel();
    const auto history = DataManager::LevelHistoryDataContainer().GetHistory(level->gid);
    for (int i = 0; i < static_cast<int>(IconStars.size()); ++i) {
        IconStars[i]->SetActive(replay && history && i < history->starPoint);
    }
}

void PopUpLevelRestart::OnStartLevel() {
    ReloadLevel();
    // Cleared before Close, so that OnPopupClosed drops the closed action and the restart does not
    // also leave the level.
    isCloseCliecked_ = false;
    Close();
}

void PopUpLevelRestart::ShowRewardAD() {
    const rt::Ref<PopUpLevelRestart> self = this;
    AskForAdvert(Enum_AD_Type::move3_Popup, [self](bool success) {
        if (self) self->RewardADResult(success);
    });
}

void PopUpLevelRestart::RewardADResult(bool success) {
    if (success) {
        NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_3_MOVE);
        GlobalDataStorage::Instance()->ShownAdd3moveRewardAD = true;
    } else {
        rt::LogError("{0}", kRewardFailed);
    }
    // The level starts whether or not the advert paid out; only the flag above differs.
    OnStartLevel();
}

void PopUpLevelRestart::BtnCloseClickHandler() {
    isCloseCliecked_ = true;
    Close();
}

void PopUpLevelRestart::onCloseButtonClickHandler() {
    isCloseCliecked_ = false;
    GameManager::Instance()->SlideOutAndFinish(GAME_FINISH_TYPE::DEFAULT);
    Close();
}

void PopUpLevelRestart::OnPopupClosed() {
    // Has to come before the base class handles the closing, or the action would still be there
    // for it.
    if (!isCloseCliecked_) SetPopupClosedAction({});
    DefaultPopup::OnPopupClosed();
    isCloseCliecked_ = false;
    dicGoalData_.clear();
}

}  // namespace lark
