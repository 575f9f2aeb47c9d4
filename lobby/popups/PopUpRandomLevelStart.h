#pragma once

#include <memory>
#include <vector>

#include "framework/popup/PopupTween.h"
#include "framework/popup/SimplePopup.h"
#include "lobby/popups/GoalText.h"

namespace rt {
class Text;
}

namespace lark {

struct LevelData;

// The extra level: a stored level drawn at random each time the popup plays in. It is the one road
// into a level that spends a life and tells the server of the start.
class PopUpRandomLevelStart final : public SimplePopup {
public:
    rt::Ref<PopupTween> tween;
    std::vector<rt::Ref<rt::GameObject>> goalObjects;
    rt::Ref<rt::Text> textTitle;
    rt::Ref<rt::GameObject> btnAdActive;
    rt::Ref<rt::GameObject> btnAdDisable;

    void PlayPopupInAnimation() override;
    rt::Sequence PlayPopupOutAnimation() override;

    void SetRandomLevel();
    void OnStartLevel();
    void ShowRewardAD();

    const std::shared_ptr<LevelData>& targetLevelData() const { return targetLevelData_; }

private:
    void SetLevelInfo(const LevelData& record);
    void CheckNetworkForAd();

    std::shared_ptr<LevelData> targetLevelData_;
    std::vector<GoalIcon> dicGoalData_;
};

// Spends a life, tells the server and goes into the level that the hand-over storage holds. Without
// a life: an error line and no level.
void StartExtraLevel(int gid);

}  // namespace lark
