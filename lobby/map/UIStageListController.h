#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/time/Routine.h"
#include "runtime/tween/Tween.h"

namespace rt {
class ScrollView;
}

namespace lark {

class LevelBall;
class Stage;

enum class STAGE_SCROLL_DIRECTION { NONE = 0, UP = 1, DOWN = 2 };

// The map: a list of stages, the highest at the top and stage 1 at the bottom. Only the stages in
// view exist.
class UIStageListController final : public rt::Behaviour {
public:
    static constexpr const char* ON_ITEM_CREATED = "OnItemCreated";

    rt::Ref<rt::ScrollView> vScrollView;
    // Once, when the first stage items have been made and placed.
    rt::Event<> onItemCreated;

    STAGE_SCROLL_DIRECTION currentScrollDirection() const { return currentScrollDirection_; }

    void SetStageTotalCount(int count);
    LevelBall* GetLevelBall(int stageNum, int level) const;
    Stage* GetStage(int stageNum) const;

    void MoveToStage(int stageNum);
    void MoveToLevelBall(int stageNum, int level);
    // Puts the ball a little below the middle of the screen; level 1 shows the bottom of the map.
    void ReplaceScrollListByMyLevelPos(const LevelBall& ball);
    // Scrolls to the middle of that stage, 60 frames from now, and then offers the review popup.
    void MoveToStageTween(int stageNum, float duration);

private:
    void Start() override;
    void OnScrollChange(float offset);
    float FurthestOffset() const;
    rt::Routine CoMoveAfterAWhile(float target, float duration);
    void OnRevealScrolled();

    int totalCount_ = 0;
    float scrollLastValue_ = 0;
    STAGE_SCROLL_DIRECTION currentScrollDirection_ = STAGE_SCROLL_DIRECTION::NONE;
    rt::Tween scrollTween_;
};

}  // namespace lark
