#pragma once

#include <memory>
#include <vector>

#include "board/result/ResultPopups.h"
#include "framework/popup/DefaultPopup.h"
#include "lobby/popups/GoalText.h"
#include "lobby/popups/UIBooster.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

namespace lark {

struct LevelData;

// The door into a level: its number, its goals and the stars already earned, a Play button and
// an advert button worth three extra moves, and the start boosters' switches. Play hands the level
// (and the boosters switched on) to the level scene. Shown without a binding (by the level's Next,
// say), it offers the player's current level.
class LevelStartPopup final : public DefaultPopup, public ILevelStartPopup {
public:
    std::vector<rt::Ref<rt::GameObject>> goalObjects;
    rt::Ref<rt::Text> textTitle;
    rt::Ref<rt::Button> btnPlayNormal;
    rt::Ref<rt::Button> btnAdActive;
    rt::Ref<rt::GameObject> ADButtonPanel;
    std::vector<rt::Ref<rt::GameObject>> IconStars;
    std::vector<rt::Ref<UIBooster>> boosters;

    // A choice left from an earlier popup is not this one's.
    void PopupCreated() override;
    // Closed without Play, the boosters switched on stay with the player.
    void OnPopupClosed() override;

    void SetData(std::shared_ptr<LevelData> record) override;
    // For a level that is not stored: only the title, and Play asks the server for the level.
    void SetData(int level);

    void PlayPopupInAnimation() override;
    rt::Sequence PlayPopupOutAnimation() override;

    void OnStartLevel();
    void ShowRewardAD();

    bool IsLevelStart() const override { return isLevelStart_; }
    int targetLevel() const { return targetLevel_; }
    bool IsLevelTest() const { return isLevelTest_; }
    const std::vector<GoalIcon>& goals() const { return dicGoalData_; }

private:
    void Start() override;
    void SetLevelInfo(const LevelData& record);
    void SetStarPoint();
    void CheckNetworkForAd();
    void LoadLevelFromCache();
    void LoadLevelFromServer();

    std::shared_ptr<LevelData> levelData_;
    std::vector<GoalIcon> dicGoalData_;
    int targetLevel_ = 0;
    bool isLevelTest_ = false;
    bool isBound_ = false;
    bool isLevelStart_ = false;
};

// Hands the level over and switches to the level scene. The answer of a server that is asked for
// the level comes to an object that outlives the popup and the lobby's taps.
void StartLevel(std::shared_ptr<LevelData> record);

}  // namespace lark
