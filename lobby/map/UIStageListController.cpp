/*
 * Drives the map's scroll list and finds stages and level balls in it. Row 0 is the highest stage,
 * so a stage's row is CURRENT_MAX_STAGE minus its number, and the offset is the distance from the
 * top of the list to the top of the view. The list is filled a frame after Start, with the count
 * stored by then. Jumps reload the list and set the offset at once, while the tweened move waits,
 * scrolls, reloads and may then offer the review popup.
 */
#include "lobby/map/UIStageListController.h"

#include <algorithm>

#include "data/GameDefine.h"
#include "framework/popup/PopupLibrary.h"
#include "framework/popup/PopupManager.h"
#include "lobby/map/Stage.h"
#include "lobby/popups/PopUpReview.h"
#include "runtime/time/Routine.h"
#include "runtime/time/Timer.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/ScrollView.h"

namespace lark {
namespace {

constexpr int kFramesBeforeTween = 60;
constexpr float kBelowTheMiddle = 100;
constexpr float kReviewDelay = 1;

}  // namespace

void UIStageListController::Start() {
    vScrollView->onScrolled.Add({this, &UIStageListController::OnScrollChange});
    // The list makes its items a frame after its own first one, so the count is in place by then.
    rt::OnNextFrame(this, [this] {
        vScrollView->Reload(totalCount_);
        onItemCreated.Invoke();
    });
}

void UIStageListController::OnScrollChange(float offset) {
    // The offset grows as the view moves toward stage 1.
    currentScrollDirection_ =
        offset > scrollLastValue_ ? STAGE_SCROLL_DIRECTION::UP : STAGE_SCROLL_DIRECTION::DOWN;
    scrollLastValue_ = offset;
}

void UIStageListController::SetStageTotalCount(int count) {
    totalCount_ = std::max(count, 0);
    // While the list has no cells the count is only stored, and the reload scheduled in Start
    // picks it up.
    if (vScrollView->cellCount() != 0) vScrollView->Reload(totalCount_);
}

// Null when the stage has no cell at the moment or the cell shows another stage, so callers must
// expect null for stages out of view.
Stage* UIStageListController::GetStage(int stageNum) const {
    rt::GameObject* cell = vScrollView->CellAt(GameDefine::CURRENT_MAX_STAGE - stageNum);
    Stage* stage = cell ? cell->Get<Stage>() : nullptr;
    return stage && stage->StageNum() == stageNum ? stage : nullptr;
}

LevelBall* UIStageListController::GetLevelBall(int stageNum, int level) const {
    Stage* stage = GetStage(stageNum);
    if (!stage) return nullptr;
    for (LevelBall* ball : stage->levelBallList) {
        if (ball && ball->Level() == level) return ball;
    }
    return nullptr;
}

// Content height less the view's: 20 cells of 500 in a view of 1200 give 8800. A list shorter than
// the view gives 0.
float UIStageListController::FurthestOffset() const {
    const float view = rt::Layout::Of(vScrollView->gameObject()).where.rect.height;
    return std::max(static_cast<float>(vScrollView->cellCount()) * vScrollView->cellHeight - view,
                    0.0f);
}

void UIStageListController::MoveToStage(int stageNum) {
    vScrollView->Reload(totalCount_);
    vScrollView->ScrollTo(GameDefine::CURRENT_MAX_STAGE - stageNum);
}

void UIStageListController::MoveToLevelBall(int stageNum, int level) {
    MoveToStage(stageNum);
    // The ball can be found only once its stage has a cell, hence the move first. Without a ball
    // the map stays at the stage.
    if (LevelBall* ball = GetLevelBall(stageNum, level)) ReplaceScrollListByMyLevelPos(*ball);
}

void UIStageListController::ReplaceScrollListByMyLevelPos(const LevelBall& ball) {
    if (ball.Level() == 1) return vScrollView->SetOffset(FurthestOffset());
    // Levels count from 1, hence the minus 1 before dividing. With 10 levels a stage and 50
    // stages, level 23 gives 50 - 2 - 1 = 47, the row of stage 3, and place 2 within it.
    const int index =
        GameDefine::CURRENT_MAX_STAGE - (ball.Level() - 1) / GameDefine::LEVEL_COUNT_ON_STAGE - 1;
    const int inStage = (ball.Level() - 1) % GameDefine::LEVEL_COUNT_ON_STAGE;
    const float depth =
        static_cast<float>(index) * vScrollView->cellHeight + BallDepthInStage(inStage);
    const float view = rt::Layout::Of(vScrollView->gameObject()).where.rect.height;
    // Taking off half the view would centre the ball; taking off 100 more moves the view up, so
    // the ball shows that much lower.
    vScrollView->SetOffset(depth - view / 2 - kBelowTheMiddle);
}

void UIStageListController::MoveToStageTween(int stageNum, float duration) {
    const float view = rt::Layout::Of(vScrollView->gameObject()).where.rect.height;
    // The half cell aims at the stage's middle. With 50 stages, cells of 500 and a view of 1200,
    // stage 48 gives 2.5 * 500 - 600 = 650.
    const float target = (static_cast<float>(GameDefine::CURRENT_MAX_STAGE - stageNum) + 0.5f) *
                             vScrollView->cellHeight -
                         view / 2;
    rt::StartRoutine(this, CoMoveAfterAWhile(target, duration));
}

rt::Routine UIStageListController::CoMoveAfterAWhile(float target, float duration) {
    for (int frame = 0; frame < kFramesBeforeTween; ++frame) co_await rt::WaitFrame();
    // Read after the wait, so the tween starts from wherever the map has been scrolled to
    // meanwhile.
    const float from = vScrollView->offset();
    scrollTween_ = rt::tween::Custom(this, duration, [this, from, target](float t) {
                       vScrollView->SetOffset(from + (target - from) * t);
                   }).OnComplete([this] { OnRevealScrolled(); });
}

void UIStageListController::OnRevealScrolled() {
    vScrollView->Reload(totalCount_);
    // A new stage is a good moment to ask for a rating, until the player has given one.
    if (!PopUpReview::ShouldOffer()) return;
    rt::After(this, kReviewDelay,
              [] { PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpReview); });
}

}  // namespace lark
