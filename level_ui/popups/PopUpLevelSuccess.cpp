/*
 * Settles a won level and shows the result. SetData pays the coins and sends the level end at
 * once, draws the gauge as it stood before the win and starts a timer for Record, which fills in
 * stars and score, steps the gauge and moves the player on. Close runs Record itself if the timer
 * has not, then draws a due gift. currentLevel_, taken before the player moves on, separates a
 * first win from a replay.
 */
#include "level_ui/popups/PopUpLevelSuccess.h"

#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/SpecialBlock.h"
#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "data/ItemIds.h"
#include "data/level/LevelData.h"
#include "framework/popup/PopupManager.h"
#include "framework/util/StringUtil.h"
#include "level_ui/popups/AdvertRoad.h"
#include "level_ui/popups/PopUpLevelClearReward.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Format.h"
#include "runtime/render/Animator.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

constexpr int kGauge = GameDefine::REWARD_LEVEL_INTERVAL;
constexpr float kGaugeDelay = 0.5f;
constexpr float kGaugeSeconds = 0.5f;
constexpr float kRewardDelay = 0.5f;

}  // namespace

// Kept inactive so that the gift panel's Start, where the gift is drawn, waits for ShowReward.
void PopUpLevelSuccess::PopupCreated() {
    DefaultPopup::PopupCreated();
    if (RewardResultPanel) RewardResultPanel->SetActive(false);
}

void PopUpLevelSuccess::PlayPopupInAnimation() {
    DefaultPopup::PlayPopupInAnimation();
}

void PopUpLevelSuccess::SetData(std::shared_ptr<LevelData> level) {
    levelData_ = std::move(level);
    if (!levelData_) return;
    // Without player data the played level counts as the current one, so the gauge treats the win
    // as a first one.
    currentLevel_ = DataManager::Instance()->HasAllData()
                        ? DataManager::UserInfo().GetCurrentGameLevel()
                        : levelData_->gid;
    txtLevel->text = rt::Format("LEVEL {0}", levelData_->gid);
    EarnClearCoins();
    InitGage();
    recordTimer_ = rt::After(this, kRecordDelay, [this] { Record(); });
}

// Slots without a block need no check of their own, as the cast of null gives null. The four
// places keep their order whatever is found, and without a board all are 0.
std::vector<int> PopUpLevelSuccess::RemainSpecialBlocks() {
    std::vector<int> counts(4, 0);  // Rockets, TNTs, UFOs, boomerangs.
    const MapDataManager* board = MapDataManager::Instance();
    if (!board) return counts;
    for (const TileSlot* slot : board->GetAllSlots()) {
        const Block* block = slot ? slot->getBlock() : nullptr;
        if (!dynamic_cast<const SpecialBlock*>(block)) continue;
        switch (block->AsAttacker().kind) {
            case ATTACKER_KIND::ROCKET:
                ++counts[0];
                break;
            case ATTACKER_KIND::TNT:
                ++counts[1];
                break;
            case ATTACKER_KIND::UFO:
                ++counts[2];
                break;
            case ATTACKER_KIND::BOOMERANG:
                ++counts[3];
                break;
            default:
                break;
        }
    }
    return counts;
}

// Every win earns coins, replays too: by the moves left at the goals, the specials still on the
// board and the level's difficulty. They are earned with the request that tells the server, in
// one save.
void PopUpLevelSuccess::EarnClearCoins() {
    if (!DataManager::Instance()->HasAllData()) return;
    const IngameDataStorage* level = IngameDataStorage::Instance();
    const int moves = level ? level->moveCountBeforeFinale : 0;
    const int coins = DataManager::GameInfo().GetGameClearCoin(moves, RemainSpecialBlocks(),
                                                               levelData_->difficulty);
    std::vector<int> items;  // The in-level items held.
    for (const Enum_ItemIID iid : {Enum_ItemIID::Hammer, Enum_ItemIID::Rocket_H,
                                   Enum_ItemIID::Rocket_V, Enum_ItemIID::Bomb}) {
        const MyItemInfo* item = DataManager::MyInfo().GetMyItemInfo(static_cast<int>(iid));
        items.push_back(item ? item->ItemCount() : 0);
    }
    const double startedAt = levelData_->startTimeStamp;
    // The last two arguments tell whether an advert was watched or cash spent during this level: a
    // time equal to or later than its start counts.
    NetworkMessageFunctions::Net_LevelEnd(levelData_->gid, true, std::move(items), coins, moves,
                                          LastAdvertWatchedAt() >= startedAt,
                                          UserBasicInfo::LastCashSpentAt() >= startedAt);
}

// Shows the gauge one step short, for a first win to complete. With an interval of 10, level 23
// starts at 2 and level 20 at 9, where a plain remainder minus one would give -1.
void PopUpLevelSuccess::InitGage() {
    const int r = currentLevel_ % kGauge;
    const int value = r == 0 ? kGauge - 1 : r - 1;
    SetGauge(static_cast<float>(value), value);
}

void PopUpLevelSuccess::SetGauge(float value, int shown) {
    levelClearGiftProgress->minValue = 0;
    levelClearGiftProgress->maxValue = kGauge;
    levelClearGiftProgress->SetValue(value);
    txtRewardProgress->text = rt::Format("{0} / {1}", shown, kGauge);
}

// Once, whether the timer or an early close gets here first.
void PopUpLevelSuccess::Record() {
    if (std::exchange(recorded_, true) || !levelData_) return;
    recordTimer_.Cancel();
    const int gid = levelData_->gid;
    AppEventManager::AppEvent_LEVEL_CLEARED(gid, levelData_->game_mode);
    UpdateStarIcon();
    txtScore->text = StringUtil::FormatNumber(IngameDataStorage::Instance()->score);
    CheckNextOrMaxLevel();
    CheckLevelReward();
    // A replay of an older level must not advance the player, so the step is taken only while the
    // player still stands on this level.
    if (DataManager::Instance()->HasAllData() &&
        DataManager::UserInfo().GetCurrentGameLevel() == gid) {
        DataManager::UserInfo().MoveToNextGameLevel();
    }
    if (!GlobalFunctions::IsOffline()) NetworkMessageFunctions::Net_LevelSuccessCount(gid);
}

void PopUpLevelSuccess::UpdateStarIcon() {
    if (!DataManager::Instance()->HasAllData()) return;
    const auto history = DataManager::LevelHistoryDataContainer().GetHistory(levelData_->gid);
    if (!history) return;
    for (int i = 0; i < static_cast<int>(TrophyIcons.size()); ++i) {
        TrophyIcons[i]->SetActive(i < history->starPoint);
    }
}

// The last level of a stage and the last level of all give "OK", whose button closes without
// asking for the next level. Without player data maxLevel equals the played level, so the result
// is "OK" too.
void PopUpLevelSuccess::CheckNextOrMaxLevel() {
    const int stageLevel = currentLevel_ % GameDefine::LEVEL_COUNT_ON_STAGE;
    GlobalDataStorage::Instance()->StageUnlockRightBefore = stageLevel == 0;
    const int maxLevel = DataManager::Instance()->HasAllData() ? DataManager::LevelData().MaxLevel()
                                                               : levelData_->gid;
    isNext_ = stageLevel != 0 && maxLevel != levelData_->gid;
    txtNextOrOk->text = isNext_ ? "Next" : "OK";
}

// With an interval of 10, a first win on level 20 has a = 0 and filled = 10: the gauge runs from 9
// to 10 and the reward is due. On level 23 it runs from 2 to 3 with no reward. A replay leaves the
// gauge where InitGage put it and is never due a reward.
void PopUpLevelSuccess::CheckLevelReward() {
    const int a = currentLevel_ % kGauge;
    const int filled = a == 0 ? kGauge : a;
    rewardDue_ = a == 0 && currentLevel_ == levelData_->gid;
    if (currentLevel_ != levelData_->gid) {
        txtRewardProgress->text = rt::Format("{0} / {1}", filled - 1, kGauge);
        return;
    }
    // Colliders stay off while the gauge fills and return when it is full, kRewardDelay before the
    // gift panel appears. A close in that gap loses nothing, because Close draws the due gift.
    DisableColliders();
    SetGauge(static_cast<float>(filled - 1), filled - 1);
    rt::tween::Custom(this, kGaugeSeconds,
                      [this, filled](float t) {
                          levelClearGiftProgress->SetValue(static_cast<float>(filled - 1) + t);
                      })
        .SetDelay(kGaugeDelay)
        .OnComplete([this, filled] {
            SetGauge(static_cast<float>(filled), filled);
            if (rewardDue_) {
                if (rewardBox) {
                    if (auto* box = rewardBox->Get<rt::Animator>())
                        box->SetTrigger("ReawardBox_Open");
                }
                rt::After(this, kRewardDelay, [this] { ShowReward(); });
            }
            EnableColliders();
        });
}

void PopUpLevelSuccess::ShowReward() {
    if (RewardResultPanel) RewardResultPanel->SetActive(true);
}

void PopUpLevelSuccess::OnNextOrOk() {
    if (isNext_) return NextLevel();
    Close();
}

// The flag is set before closing, so IsNextLevel already answers true for whatever the close sets
// off.
void PopUpLevelSuccess::NextLevel() {
    isNextLevel_ = true;
    Close();
}

// While another popup is the active one, the call goes straight to the base class, without
// recording or drawing. Otherwise Record must come before the rewardDue_ test, because
// CheckLevelReward sets that flag; SetRewared does nothing if the panel has already drawn.
void PopUpLevelSuccess::Close() {
    if (PopupManager::Instance()->GetActivePopup() != this) return DefaultPopup::Close();
    // A player who leaves early keeps what the popup would have given.
    Record();
    if (rewardDue_ && RewardResultPanel) {
        if (auto* panel = RewardResultPanel->GetInChildren<PopUpLevelClearReward>()) {
            panel->SetRewared();
        }
    }
    interstitial_.ShowInterstitial();
    DefaultPopup::Close();
}

}  // namespace lark
