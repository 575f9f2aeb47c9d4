#pragma once

#include <vector>

#include "framework/events/EventDispatcher.h"
#include "runtime/core/Behaviour.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace lark {

enum class LEVEL_CLEAR_REWARD_TYPE {
    COIN = 0,
    HAMMER = 2,
    HRocket = 3,
    VRocket = 4,
    Bomb = 5,
    ROCKET = 7,
    TNT = 8,
    WILD = 9,
};

struct LEVEL_CLEAR_REWARD_ITEM {
    rt::Image* icon = nullptr;
    LEVEL_CLEAR_REWARD_TYPE RewardType = LEVEL_CLEAR_REWARD_TYPE::COIN;
    int Rate = 0;  // Out of 100.
    int Count = 0;
};

// The reward of every tenth level: drawn from weighted rows when the panel first shows, granted
// at once, and hidden when the player claims it. COIN is paid in jewels.
class PopUpLevelClearReward final : public rt::Behaviour {
public:
    // The rows the game ships: types, rates out of 100, and counts.
    static std::vector<LEVEL_CLEAR_REWARD_ITEM> ShippedRows();

    // Under `parent`, hidden until shown.
    static PopUpLevelClearReward& Create(rt::GameObject& parent);

    std::vector<LEVEL_CLEAR_REWARD_ITEM> RewardItems;
    rt::Text* txtReward = nullptr;
    rt::Text* txtMyCoin = nullptr;
    rt::GameObject* btnClaim = nullptr;

    // The first row whose running sum of rates reaches `draw` (1 to 100), else the first.
    static int GetRewardItem(const std::vector<LEVEL_CLEAR_REWARD_ITEM>& rows, int draw);
    static void SaveReward(const LEVEL_CLEAR_REWARD_ITEM& row);

    void OnClickClaim();
    // Draws and grants now, unless it has already; the popup calls it when it closes early.
    void SetRewared();
    const LEVEL_CLEAR_REWARD_ITEM* rewardItem() const { return granted_ ? &rewardItem_ : nullptr; }

private:
    void Start() override;

    LEVEL_CLEAR_REWARD_ITEM rewardItem_;
    bool granted_ = false;
};

// A banner for the cleared level, a larger one when no moves were left; then "complete".
// Nothing plays it yet.
class LevelClearTextEffect final : public EventDispatcher {
public:
    static LevelClearTextEffect& Create(rt::GameObject& parent);

    rt::GameObject* NormalClear = nullptr;
    rt::GameObject* SuperClear = nullptr;
    rt::GameObject* Blocker = nullptr;

    void Play();

private:
    void Awake() override;
    void PlayNormalClear();
    void PlaySuperClear();
};

}  // namespace lark
