/*
 * Builds one stage's block of the level map and fills it for whichever list index it is given.
 * BuildStageItem creates the objects once; onUpdateItem then derives the stage number from the
 * index and passes it to the stage ball and the level balls, so one item can serve different
 * stages in turn. The cleared, current and locked looks come from the player's level at the moment
 * of the update, so a change of level shows only after the next one.
 */
#include "lobby/map/Stage.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "framework/popup/PopupManager.h"
#include "lobby/map/StageTheme.h"
#include "lobby/map/ThemeTurningPoint.h"
#include "lobby/popups/LevelStartPopup.h"
#include "runtime/core/Format.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

constexpr float kBallSpacing = 150;
constexpr float kBallSize = 124;
constexpr float kTopRoom = 230;     // Above the highest level ball, for the coming-soon line.
constexpr float kBottomRoom = 340;  // The stage ball's, below the lowest level ball.
constexpr float kStageBallHeight = 150;
constexpr float kSwing = 300;  // How far the path swings to either side.
constexpr int kStarCount = 3;

constexpr rt::Color kNowColor{0.98f, 0.76f, 0.22f};
constexpr rt::Color kClearedColor{0.36f, 0.74f, 0.46f};
constexpr rt::Color kLockedColor{0.45f, 0.47f, 0.55f};
constexpr rt::Color kStarColor{1, 0.86f, 0.3f};
constexpr rt::Color kGiftColor{0.9f, 0.36f, 0.52f};

// Without user info the player counts as being on level 1, so that ball is current and the higher
// ones are locked.
int PlayerLevel() {
    return DataManager::HasUserInfo() ? DataManager::MyInfo().GetCurrentGameLevel() : 1;
}

// Rounds up, because a stage's last level still belongs to it: with 20 levels to a stage, level 20
// gives stage 1 and level 21 gives stage 2. The cast to double prevents integer division from
// dropping the fraction first.
int PlayerStage() {
    return static_cast<int>(
        std::ceil(static_cast<double>(PlayerLevel()) / GameDefine::LEVEL_COUNT_ON_STAGE));
}

// The three looks are discs of equal size stacked on one spot, and LevelBall::CheckState leaves
// one of them visible.
rt::GameObject& AddLook(rt::GameObject& ball, const char* name, rt::Color color) {
    rt::GameObject& look =
        rt::ui::AddImage(ball, name, {.size = {kBallSize, kBallSize}}, {"", "disc"}).gameObject();
    look.Get<rt::Image>()->color = color;
    return look;
}

// The sine makes the path wind: index 0 sits in the middle, index 1 about 169 to the right and
// index 3 about 292. The depth is negated because the ball is anchored to the item's top and hangs
// below it.
void BuildLevelBall(rt::GameObject& parent, int indexInStage) {
    const float x = kSwing * std::sin(static_cast<float>(indexInStage) * 0.6f);
    const float y = -BallDepthInStage(indexInStage);
    rt::GameObject& object = rt::ui::AddRect(
        parent, rt::Format("LevelBall{0}", indexInStage),
        {.position = {x, y}, .size = {kBallSize, kBallSize}, .anchor = rt::ui::kTop});
    auto& ball = object.Add<LevelBall>();
    ball.btnLevel = &object.Add<rt::Button>();
    ball.btnLevel->onClick.Add({&ball, &LevelBall::onClickHandler});
    ball.UnLockLevelBall = &AddLook(object, "Cleared", kClearedColor);
    ball.NowLevelBall = &AddLook(object, "Now", kNowColor);
    ball.LockLevelBall = &AddLook(object, "Locked", kLockedColor);
    ball.txtLevelNum = &rt::ui::AddText(object, "Level", {.size = {kBallSize, 70}}, "", 46);
    // Subtracting 1 centres the row, giving x of -42, 0 and 42 just under the ball.
    for (int k = 0; k < kStarCount; ++k) {
        rt::Image& star = rt::ui::AddImage(
            object, rt::Format("Star{0}", k),
            {.position = {static_cast<float>(k - 1) * 42, -kBallSize / 2 - 6}, .size = {44, 44}},
            {"", "star"});
        star.color = kStarColor;
        ball.IconStarPoints.push_back(&star.gameObject());
    }
    rt::Image& gift = rt::ui::AddImage(
        object, "Gift", {.position = {kBallSize / 2, kBallSize / 2}, .size = {56, 56}},
        {"", "square"});
    gift.color = kGiftColor;
    ball.IconRewardGiftBox = &gift.gameObject();
}

}  // namespace

// Balls have one gap fewer than their count. For 20 levels that is 230 + 340 + 19 * 150 = 3420.
float StageItemHeight() {
    return kTopRoom + kBottomRoom +
           kBallSpacing * static_cast<float>(GameDefine::LEVEL_COUNT_ON_STAGE - 1);
}

// Index 0 is the lowest ball and so the deepest. In an item 3420 high it lies at 3080, and index
// 19 lies at 230, exactly the room kept at the top.
float BallDepthInStage(int indexInStage) {
    return StageItemHeight() - kBottomRoom - kBallSpacing * static_cast<float>(indexInStage);
}

// level_ must be stored first, since the two checks read it instead of taking a parameter.
void LevelBall::SetData(int level) {
    level_ = level;
    if (txtLevelNum) txtLevelNum->text = std::to_string(level);
    CheckState();
    CheckAlreadyClearLevel();
    SetRewardIcon(level);
}

void LevelBall::CheckState() {
    // All looks go off first, because a reused ball may still show the one of its former level.
    for (rt::GameObject* look : {NowLevelBall.get(), LockLevelBall.get(), UnLockLevelBall.get()}) {
        if (look) look->SetActive(false);
    }
    const int current = PlayerLevel();
    rt::GameObject* shown = nullptr;
    if (level_ < current) {
        currentState_ = LEVEL_BALL_STATE::CLEARED;
        shown = UnLockLevelBall.get();
    } else if (level_ > current) {
        currentState_ = LEVEL_BALL_STATE::LOCK;
        shown = LockLevelBall.get();
    } else {
        currentState_ = LEVEL_BALL_STATE::NOW;
        shown = NowLevelBall.get();
    }
    if (shown) shown->SetActive(true);
}

// Stars are cleared before any early return, so a reused ball cannot keep those of another level.
// Only levels below the player's current one can show stars, and only if a history record exists.
void LevelBall::CheckAlreadyClearLevel() {
    for (const rt::Ref<rt::GameObject>& star : IconStarPoints) {
        if (star) star->SetActive(false);
    }
    if (level_ >= PlayerLevel() || !DataManager::HasUserInfo()) return;
    const std::optional<LevelHistory> history =
        DataManager::LevelHistoryDataContainer().GetHistory(level_);
    if (!history) return;
    // Caps the count at the stars built: a record of 5 lights 3, and 0 lights none.
    const int shown = std::min(history->starPoint, static_cast<int>(IconStarPoints.size()));
    for (int k = 0; k < shown; ++k) {
        if (IconStarPoints[k]) IconStarPoints[k]->SetActive(true);
    }
}

// The gift stays on the current level and disappears once the player has passed it.
void LevelBall::SetRewardIcon(int level) {
    if (!IconRewardGiftBox) return;
    IconRewardGiftBox->SetActive(level >= PlayerLevel() &&
                                 level % GameDefine::REWARD_LEVEL_INTERVAL == 0);
}

// Cleared levels open the popup as well, so they can be played again; only locked ones ignore the
// tap.
void LevelBall::onClickHandler() {
    if (currentState_ == LEVEL_BALL_STATE::LOCK) return;
    std::shared_ptr<LevelData> record = DataManager::LevelData().GetLevelData(level_);
    auto* popup =
        PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
    if (!popup) return;
    // A level that is not stored is bound by number: Play then asks the server for it.
    if (record) {
        popup->SetData(std::move(record));
    } else {
        popup->SetData(level_);
    }
}

// The lock state is set even without theme data, in which case the icon and name stay as they
// were. The player's own stage counts as open.
void StageBall::SetStageData(const Stage& stage, const StageThemeData* data) {
    stage_ = &stage;
    if (data) {
        if (iconStage) iconStage->color = data->StageBallIcon;
        if (placeName) placeName->text = rt::Format("{0}. {1}", stage.StageNum(), data->ThemeName);
    }
    const bool locked = PlayerStage() < stage.StageNum();
    if (lockObject) lockObject->SetActive(locked);
    if (unLockObject) unLockObject->SetActive(!locked);
}

void Stage::onUpdateItem(int index) {
    // The list runs from the top down, so index 0 is the highest stage and each step lowers the
    // number by one. Both fields must be set before the stage ball is filled, because it reads
    // StageNum from this object.
    stageNum_ = GameDefine::CURRENT_MAX_STAGE - index;
    stageThemeIndex_ = ThemeManager::GetThemeIndexByStageNum(stageNum_);
    if (stageBall) stageBall->SetStageData(*this, StageThemeDB::GetThemeData(stageThemeIndex_));
    for (std::size_t k = 0; k < levelBallList.size(); ++k) {
        if (levelBallList[k]) {
            // Turns a place in the stage into a level number: with 20 levels to a stage, the first
            // ball of stage 3 is 0 + 1 + 2 * 20 = 41.
            levelBallList[k]->SetData(static_cast<int>(k) + 1 +
                                      (stageNum_ - 1) * GameDefine::LEVEL_COUNT_ON_STAGE);
        }
    }
    if (ComingSoonObject) ComingSoonObject->SetActive(stageNum_ == GameDefine::CURRENT_MAX_STAGE);
}

void BuildStageItem(rt::GameObject& cell) {
    auto& stage = cell.Add<Stage>();
    // Its centre stands 160 above the item's bottom, while the lowest level ball is at 340, so the
    // two do not touch.
    rt::GameObject& ballObject = rt::ui::AddRect(cell, "StageBall",
                                                 {.position = {0, kBottomRoom / 2 - 10},
                                                  .size = {700, kStageBallHeight},
                                                  .anchor = rt::ui::kBottom});
    ballObject.tag = ThemeTurningPoint::kStageBallTag;
    auto& stageBall = ballObject.Add<StageBall>();
    // Both panels are added before the icon and the name, so that these lie on top of whichever
    // panel is shown.
    stageBall.unLockObject =
        &rt::ui::AddPanel(ballObject, "Open", {.size = {700, kStageBallHeight}},
                          {0.2f, 0.24f, 0.4f, 0.85f})
             .gameObject();
    stageBall.lockObject =
        &rt::ui::AddPanel(ballObject, "Locked", {.size = {700, kStageBallHeight}},
                          {0.12f, 0.12f, 0.16f, 0.85f})
             .gameObject();
    stageBall.iconStage = &rt::ui::AddImage(
        ballObject, "Icon", {.position = {-280, 0}, .size = {110, 110}}, {"", "star"});
    stageBall.placeName =
        &rt::ui::AddText(ballObject, "Name", {.position = {50, 0}, .size = {560, 90}}, "", 58);
    stage.stageBall = &stageBall;
    stage.ComingSoonObject =
        &rt::ui::AddText(cell, "ComingSoon",
                         {.position = {0, -60}, .size = {900, 70}, .anchor = rt::ui::kTop},
                         "More levels coming soon", 48)
             .gameObject();
    for (int k = 0; k < GameDefine::LEVEL_COUNT_ON_STAGE; ++k) BuildLevelBall(cell, k);
    // onUpdateItem numbers the balls by their position in this list, so it relies on the children
    // coming back in the order they were built, lowest level first.
    for (LevelBall* ball : cell.GetAllInChildren<LevelBall>()) stage.levelBallList.push_back(ball);
}

}  // namespace lark
