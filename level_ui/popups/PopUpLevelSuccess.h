#pragma once

#include <memory>
#include <vector>

#include "board/result/ResultPopups.h"
#include "framework/popup/DefaultPopup.h"
#include "level_ui/popups/LevelFailPopups.h"

namespace rt {
class Slider;
class Text;
}  // namespace rt

namespace lark {

class PopUpLevelClearReward;
struct LevelData;

// The won level: its number, stars, score and the gift gauge, which opens a reward box on every
// tenth level. It moves the player on and tells the server, once, whatever the player does.
class PopUpLevelSuccess final : public DefaultPopup, public ISuccessPopup {
public:
    static constexpr float kRecordDelay = 0.5f;

    rt::Text* txtLevel = nullptr;
    rt::Text* txtScore = nullptr;
    rt::Text* txtNextOrOk = nullptr;
    rt::Text* txtRewardProgress = nullptr;
    rt::Slider* levelClearGiftProgress = nullptr;
    std::vector<rt::GameObject*> TrophyIcons;
    rt::GameObject* RewardResultPanel = nullptr;
    rt::GameObject* rewardBox = nullptr;

    void SetData(std::shared_ptr<LevelData> level) override;
    bool IsNextLevel() const override { return isNextLevel_; }

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    void Close() override;
    void NextLevel();
    void OnNextOrOk();

    // The specials on the board, by kind: rockets, TNTs, UFOs, boomerangs.
    static std::vector<int> RemainSpecialBlocks();

private:
    void EarnClearCoins();
    void InitGage();
    void Record();
    void UpdateStarIcon();
    void CheckNextOrMaxLevel();
    void CheckLevelReward();
    void SetGauge(float value, int shown);
    void ShowReward();

    std::shared_ptr<LevelData> levelData_;
    int currentLevel_ = 0;  // The player's, before the success moves it on.
    bool isNextLevel_ = false;
    bool isNext_ = false;  // The button leads on, not back.
    bool recorded_ = false;
    bool rewardDue_ = false;
    rt::TaskHandle recordTimer_;
    InterstitialRule interstitial_;
};

}  // namespace lark
