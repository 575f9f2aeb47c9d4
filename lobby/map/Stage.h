#pragma once

#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Reactive.h"

namespace rt {
class Button;
class Image;
class Text;
}  // namespace rt

namespace lark {

class Stage;
struct StageThemeData;

enum class LEVEL_BALL_STATE { LOCK = 0, CLEARED = 1, NOW = 2 };

// One level on the map: cleared, current or locked, its stars, and a gift on every tenth level
// still ahead. A tap on an open one shows the level start popup.
class LevelBall final : public rt::Behaviour {
public:
    rt::Ref<rt::Text> txtLevelNum;
    rt::Ref<rt::GameObject> NowLevelBall;
    rt::Ref<rt::GameObject> LockLevelBall;
    rt::Ref<rt::GameObject> UnLockLevelBall;
    std::vector<rt::Ref<rt::GameObject>> IconStarPoints;
    rt::Ref<rt::GameObject> IconRewardGiftBox;
    rt::Ref<rt::Button> btnLevel;

    int Level() const { return level_; }
    LEVEL_BALL_STATE currentState() const { return currentState_; }

    void SetData(int level);
    void onClickHandler();

private:
    void CheckState();
    void CheckAlreadyClearLevel();
    void SetRewardIcon(int level);

    int level_ = 0;
    LEVEL_BALL_STATE currentState_ = LEVEL_BALL_STATE::LOCK;
};

// The stage's own ball at its top: the theme's icon and name, locked until the player gets there.
class StageBall final : public rt::Behaviour {
public:
    rt::Ref<rt::Image> iconStage;
    rt::Ref<rt::Text> placeName;
    rt::Ref<rt::GameObject> lockObject;
    rt::Ref<rt::GameObject> unLockObject;

    // The stage item it belongs to; null until the item first shows a stage.
    const Stage* stage() const { return stage_.get(); }
    void SetStageData(const Stage& stage, const StageThemeData* data);

private:
    rt::Ref<const Stage> stage_;
};

// One item of the map's list: a stage ball and its 20 level balls.
class Stage final : public rt::Behaviour {
public:
    rt::Ref<rt::GameObject> ComingSoonObject;
    rt::Ref<StageBall> stageBall;
    std::vector<rt::Ref<LevelBall>> levelBallList;  // Lowest level first.

    int StageNum() const { return stageNum_; }
    int StageThemeIndex() const { return stageThemeIndex_; }

    // Shows the stage of that index of the list, which has the highest stage at index 0.
    void onUpdateItem(int index);

private:
    int stageNum_ = 0;
    int stageThemeIndex_ = 0;
};

// Builds a stage item into a cell of the map's list. Its stage ball stands at the bottom, the
// gate into the stage, and its level balls climb from there.
void BuildStageItem(rt::GameObject& cell);
// The height of one stage item, and how far a ball of the stage lies below the item's top.
float StageItemHeight();
float BallDepthInStage(int indexInStage);

}  // namespace lark
