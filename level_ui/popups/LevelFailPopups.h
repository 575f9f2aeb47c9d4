#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/result/ResultPopups.h"
#include "level_ui/popups/PopUpForIngame.h"

namespace rt {
class Text;
}

namespace lark {

class UIGoalItem;
struct LevelData;

// The interstitial rule of the level's popups: at least one try this run, and an even number.
// The count is read when the popup opens, before anything saves the player record and zeroes it.
class InterstitialRule {
public:
    InterstitialRule();
    void ShowInterstitial() const;

private:
    int tries_ = 0;
};

// Out of moves: 5 more for 500 jewels.
class PopUpLevelFailSlide final : public PopUpForIngame, public IContinuePopup {
public:
    static constexpr int price = 500;

    UIGoalItem* goals = nullptr;

    bool IsBuy() const override { return isBuy_; }
    // With too few jewels the popup stays, and the way to the jewel shop opens over it.
    void BuyMove();

private:
    void Start() override;

    bool isBuy_ = false;
};

// 3 more moves for watching an advert.
class PopUpIngameMoveRewardAD final : public PopUpForIngame, public IMoveRewardPopup {
public:
    UIGoalItem* goals = nullptr;

    bool TakeAdded() override { return std::exchange(isAdded_, false); }
    void AddByAD();
    void OnCloseButtonHandler();

private:
    void Start() override;
    void RewardADResult(bool success);

    bool isAdded_ = false;
    InterstitialRule interstitial_;
};

// Another try, optionally with 3 moves for an advert, or the way out. Only the keeping close
// button (and the back key) runs the closed action; Start and the advert reload the level.
class PopUpLevelRestart final : public DefaultPopup {
public:
    struct ShownGoal {
        std::string code;   // For display: "opu2" is shown as "opu1".
        std::string count;  // As the level's parser reads it.

        bool operator==(const ShownGoal&) const = default;
    };
    static constexpr int kShownGoals = 4;

    rt::Text* textTitle = nullptr;
    rt::GameObject* goalPanel = nullptr;
    rt::GameObject* btnAdActive = nullptr;
    std::vector<rt::GameObject*> IconStars;

    // The goals of a level's goal text, each display code once, in order.
    static std::vector<ShownGoal> ParseGoalData(const std::string& goalData);
    static std::string DisplayCode(const std::string& code);

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    void OnPopupClosed() override;

    void OnStartLevel();
    void ShowRewardAD();
    // Keeps the level's closed action: the board leaves and the level ends.
    void BtnCloseClickHandler();
    // Leaves the level by itself, so the closed action is dropped.
    void onCloseButtonClickHandler();

private:
    void SetLevelInfo(std::shared_ptr<LevelData> level);
    void RewardADResult(bool success);

    std::vector<ShownGoal> dicGoalData_;
    bool isCloseCliecked_ = false;
};

}  // namespace lark
