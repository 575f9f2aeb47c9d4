/*
 * Checks the lobby's stage map: the state of its balls, the stage gates, the reveal of a new
 * stage, the opening position and the change of backdrop while scrolling. Where a test needs its
 * own levels and player level, it sets them at the title, before Start leads to the lobby and the
 * map takes them in. The list reuses its items and may hold none for a stage, so a test moves to
 * the stage and runs a frame before it looks an item up. Stages count from 1 with twenty levels to
 * each; themes count from 0 and repeat after ten.
 */
#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "lobby/map/Stage.h"
#include "lobby/map/StageTheme.h"
#include "lobby/map/ThemeTurningPoint.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/LobbyAlerts.h"
#include "runtime/core/World.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "tests/lobby/LobbyTest.h"

namespace lark::test {
namespace {

class StageMapTest : public LobbyTest {
protected:
    static UIStageListController& Map() {
        return *rt::World::Current().Find<UIStageListController>();
    }
    static rt::ScrollView& List() { return *Map().vScrollView; }
    // A reference that holds nothing counts as not shown. This reads the object's own flag, so a
    // hidden parent makes no difference here, unlike in Shows().
    static bool Shown(const rt::Ref<rt::GameObject>& object) {
        return object && object->activeSelf();
    }
    static ThemeTurningPoint& TurningPoint() {
        return *rt::World::Current().Find<ThemeTurningPoint>();
    }
    // Scrolls a little each frame, as a drag does, until the stage's ball has crossed the band.
    // A positive step moves the map up the screen, toward stage 1.
    void ScrollPast(int stageNum, float step) {
        const float band = rt::UiScreenPosition(TurningPoint().gameObject()).y;
        for (int frame = 0; frame < 600; ++frame) {
            // Looked up anew in each frame: the stage may have no item yet, and the list can give
            // an item to another stage while it scrolls.
            const Stage* stage = Map().GetStage(stageNum);
            if (stage) {
                const float ball = rt::UiScreenPosition(stage->stageBall->gameObject()).y;
                // Height grows up the screen. The margin of 150 puts the ball clear of the band
                // before the scroll stops. The ball has to start on the other side, otherwise this
                // returns in the first frame without scrolling.
                if (step > 0 ? ball > band + 150 : ball < band - 150) return;
            }
            List().SetOffset(List().offset() + step);
            RunFrames(1);
        }
        FAIL() << "stage " << stageNum << " never crossed";
    }
    static bool Shows(const rt::Ref<ThemeBackdrop>& backdrop, const ThemeLook& look) {
        return backdrop && backdrop->gameObject().activeInHierarchy() && backdrop->look() == look;
    }
    static int StarsOn(const LevelBall& ball) {
        int shown = 0;
        for (const auto& star : ball.IconStarPoints) shown += Shown(star);
        return shown;
    }
};

TEST_F(StageMapTest, BallsShowTheirStateStarsAndGiftsAroundThePlayersLevel) {
    LaunchToTitle();
    DataManager::LevelHistoryDataContainer().SaveHistory({.gid = 3, .starPoint = 2, .score = 100});
    StoreLevelsUpTo(1000);
    DataManager::MyInfo().LevelJump(25);
    Tap("Start");
    AwaitLobby();
    CloseAllPopups();
    Map().MoveToStage(1);
    RunFrames(1);
    // The player stands at 25, so 24 is the last cleared ball and 26 the first locked one. Level 3
    // has the two stars saved above. The gift shows on the locked 30 and 40 but not on the cleared
    // 10 and 20.
    const struct {
        int level;
        LEVEL_BALL_STATE state;
        bool gift;
        int stars;
    } cases[] = {
        {1, LEVEL_BALL_STATE::CLEARED, false, 0},  {3, LEVEL_BALL_STATE::CLEARED, false, 2},
        {10, LEVEL_BALL_STATE::CLEARED, false, 0}, {20, LEVEL_BALL_STATE::CLEARED, false, 0},
        {24, LEVEL_BALL_STATE::CLEARED, false, 0}, {25, LEVEL_BALL_STATE::NOW, false, 0},
        {26, LEVEL_BALL_STATE::LOCK, false, 0},    {30, LEVEL_BALL_STATE::LOCK, true, 0},
        {40, LEVEL_BALL_STATE::LOCK, true, 0},
    };
    for (const auto& expected : cases) {
        // Levels start at 1, hence the shift: level 20 gives 19 / 20 + 1 = 1, level 25 gives 24 /
        // 20 + 1 = 2, and 40 still belongs to stage 2.
        const int stage = (expected.level - 1) / GameDefine::LEVEL_COUNT_ON_STAGE + 1;
        Map().MoveToStage(stage);
        RunFrames(1);
        const LevelBall* ball = Map().GetLevelBall(stage, expected.level);
        ASSERT_NE(ball, nullptr) << expected.level;
        EXPECT_EQ(ball->currentState(), expected.state) << expected.level;
        EXPECT_EQ(Shown(ball->IconRewardGiftBox), expected.gift) << expected.level;
        EXPECT_EQ(StarsOn(*ball), expected.stars) << expected.level;
    }
    for (const auto& [stage, locked] : {std::pair{2, false}, {3, true}}) {
        Map().MoveToStage(stage);
        RunFrames(1);
        const Stage* item = Map().GetStage(stage);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Shown(item->stageBall->lockObject), locked) << stage;
        EXPECT_EQ(item->StageThemeIndex(), stage - 1);
    }
}

// The gate into a stage opens when its first level is the player's, not at the stage below's last.
TEST_F(StageMapTest, TheStageGateOpensAtTheFirstLevelPastTheLastOfTheStageBelow) {
    // Both cases look at the same two balls. At 20 the player is on the last ball of stage 1 and
    // the gate of stage 2 is shut; one level on, 20 is cleared, 21 is current and the gate is
    // open.
    const struct {
        int current;
        bool locked;
        LEVEL_BALL_STATE last, first;
    } cases[] = {{20, true, LEVEL_BALL_STATE::NOW, LEVEL_BALL_STATE::LOCK},
                 {21, false, LEVEL_BALL_STATE::CLEARED, LEVEL_BALL_STATE::NOW}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        LaunchToTitle();
        StoreLevelsUpTo(60);
        DataManager::MyInfo().LevelJump(c.current);
        Tap("Start");
        AwaitLobby();
        CloseAllPopups();
        RunSeconds(3);  // The reveal's scroll.
        Map().MoveToStage(2);
        RunFrames(1);
        const Stage* stage = Map().GetStage(2);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(Shown(stage->stageBall->lockObject), c.locked);
        EXPECT_EQ(Shown(stage->stageBall->unLockObject), !c.locked);
        const LevelBall* first = Map().GetLevelBall(2, 21);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->currentState(), c.first);
        Map().MoveToStage(1);
        RunFrames(1);
        const LevelBall* last = Map().GetLevelBall(1, 20);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->currentState(), c.last);
        runtime().Quit();
        Restart();
    }
}

TEST_F(StageMapTest, TheMapHasAStageForEveryTwentyStoredLevelsAndReusedItemsForgetTheirStage) {
    LaunchToTitle();
    StoreLevelsUpTo(1001);
    Tap("Start");
    AwaitLobby();
    CloseAllPopups();
    // 1001 levels fill 50 stages and begin another, so the count rounds up to 51.
    EXPECT_EQ(GameDefine::CURRENT_MAX_STAGE, 51);
    EXPECT_EQ(List().cellCount(), 51);
    Map().MoveToStage(51);
    RunFrames(1);
    Stage& top = *Map().GetStage(51);
    EXPECT_TRUE(Shown(top.ComingSoonObject));

    // The same item, moved from the top stage to one far below, and back to the top of 50.
    GameDefine::CURRENT_MAX_STAGE = 50;
    // The index counts from the top of the map: 50 - 49 = stage 1 here, while index 0 below gives
    // stage 50. Calling the update by hand rebinds this very item, which shows that the
    // coming-soon sign of stage 51 does not stay behind.
    top.onUpdateItem(49);
    EXPECT_EQ(top.StageNum(), 1);
    EXPECT_FALSE(Shown(top.ComingSoonObject));
    top.onUpdateItem(0);
    EXPECT_EQ(top.StageNum(), 50);
    // Theme (50 - 1) % 10 = 9. The levels of stage 50 run from 49 * 20 + 1 = 981 to 1000.
    EXPECT_EQ(top.StageThemeIndex(), 9);
    EXPECT_EQ(top.levelBallList.front()->Level(), 981);
    EXPECT_EQ(top.levelBallList.back()->Level(), 1000);
    EXPECT_EQ(top.levelBallList.back()->currentState(), LEVEL_BALL_STATE::LOCK);
    EXPECT_EQ(StarsOn(*top.levelBallList.front()), 0);
}

TEST_F(StageMapTest, TheFirstLevelOfANewStageIsRevealedOncePerDevice) {
    // 20 ends a stage and 22 lies past the start of one, so neither reveals; 21 and 41 are the
    // first levels of stages 2 and 3. Level 1 starts a stage as well, but has none below it to
    // leave.
    const struct {
        int level;
        bool reveals;
    } cases[] = {{20, false}, {22, false}, {21, true}, {41, true}, {1, false}};
    for (const auto& expected : cases) {
        LaunchToLobby(expected.level);
        // The daily gift may stand in front of it.
        auto* reveal = rt::World::Current().Find<PopUpNewStage>();
        EXPECT_EQ(reveal != nullptr, expected.reveals) << expected.level;
        const int stage = (expected.level + 19) / 20;
        if (reveal) {
            EXPECT_TRUE(rt::Preferences::Current().Has("StageOpened" + std::to_string(stage)));
            // Whatever lies on top is closed first, as the reveal has to be the top popup for the
            // checks that follow.
            if (Popup() != reveal) {
                Popup()->Close();
                RunSeconds(1);
            }
            ASSERT_EQ(Popup(), reveal);
            // The theme of the stage below stands behind the popup.
            EXPECT_EQ(ThemeManager::Instance()->currentTheme(), stage - 2);
            EXPECT_EQ(reveal->prevThemeName->text,
                      StageThemeDB::GetThemeData(stage - 2)->ThemeName);
            EXPECT_EQ(reveal->newThemeName->text, StageThemeDB::GetThemeData(stage - 1)->ThemeName);
            RunSeconds(PopUpNewStage::kShownSeconds + 0.1f);
            EXPECT_NE(Popup(), reveal) << "it closes itself";
            // The player's level has not changed, so it is the stored StageOpened key that keeps
            // the reveal from coming again.
            ReenterLobby();
            EXPECT_EQ(PopupOf<PopUpNewStage>(), nullptr) << "once per device";
        }
        runtime().Quit();
        Restart();
    }
}

TEST_F(StageMapTest, AStageThatTheMapDoesNotHoldIsRevealedOnlyOnceItsLevelsAreStored) {
    LaunchToTitle();
    StoreLevelsUpTo(40);
    DataManager::MyInfo().LevelJump(41);  // Every stored level cleared.
    Tap("Start");
    AwaitLobby();
    EXPECT_EQ(rt::World::Current().Find<PopUpNewStage>(), nullptr);
    // Forty levels make two stages, so level 41 points to a stage 3 that the map lacks. The key
    // must stay unset: written now, it would suppress the reveal once the levels arrive.
    EXPECT_FALSE(rt::Preferences::Current().Has("StageOpened3"));

    StoreLevelsUpTo(60);
    ReenterLobby();
    EXPECT_NE(rt::World::Current().Find<PopUpNewStage>(), nullptr);
}

TEST_F(StageMapTest, TheMapOpensAtThePlayersBallAndLevelOneAtTheBottom) {
    LaunchToLobby(1);
    const float bottom = List().offset();
    EXPECT_GT(bottom, 0);
    // Far beyond the end of the map, so the list clamps it to its largest offset. Offsets grow
    // toward stage 1, which is why level 12 below opens at a smaller one.
    List().SetOffset(1e9f);
    EXPECT_FLOAT_EQ(List().offset(), bottom) << "level 1 shows the very bottom of the map";

    runtime().Quit();
    Restart();
    LaunchToLobby(12);
    EXPECT_LT(List().offset(), bottom) << "a higher ball lies further up";
    EXPECT_NE(Map().GetLevelBall(1, 12), nullptr);
}

TEST_F(StageMapTest, AnOpenBallOpensTheLevelStartPopupAndALockedOneNothing) {
    LaunchToLobby(3);
    CloseAllPopups();
    RunSeconds(1);
    TapObject(Map().GetLevelBall(1, 5)->gameObject());
    EXPECT_EQ(Popup(), nullptr);
    TapObject(Map().GetLevelBall(1, 2)->gameObject());
    auto* popup = PopupOf<LevelStartPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->targetLevel(), 2);
    EXPECT_FALSE(popup->IsLevelTest());

    // A ball whose level is not stored binds the popup by number.
    CloseAllPopups();
    // Index 1 is level 2, in a list that starts with level 1. The ball keeps its number though its
    // data is gone, so the popup opens as a level test without goals, and the error names the
    // count of levels left and the 2.
    DataManager::LevelData().levelDataList.erase(DataManager::LevelData().levelDataList.begin() +
                                                 1);
    TapObject(Map().GetLevelBall(1, 2)->gameObject());
    const std::string left = std::to_string(DataManager::LevelData().levelDataList.size());
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr(left + ", 2")));
    popup = PopupOf<LevelStartPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->targetLevel(), 2);
    EXPECT_TRUE(popup->IsLevelTest());
    EXPECT_TRUE(popup->goals().empty());
}

TEST_F(StageMapTest, ABallScrollingAcrossTheBandFadesToTheStageScrolledIntoAndBlursOneAhead) {
    LaunchToTitle();
    StoreLevelsUpTo(240);
    DataManager::MyInfo().LevelJump(45);  // Stage 3.
    Tap("Start");
    AwaitLobby();
    CloseAllPopups();
    ThemeTurningPoint& point = TurningPoint();
    ThemeManager& themes = *ThemeManager::Instance();
    ASSERT_EQ(themes.currentTheme(), 2);

    // The rows form one path, each starting where the one before ended, so their order matters.
    // Going down, the theme just left is held under the fade; going up into a blurred stage, the
    // new blurred theme itself is. 240 levels make twelve stages, so stage 11 exists and wraps
    // round to theme (11 - 1) % 10 = 0.
    const struct {
        int stage;  // Whose ball crosses.
        float step;
        int theme;  // Shown after the crossing.
        bool blurred;
        int themeBehind;  // Held under the fade.
        bool behindBlurred;
    } cases[] = {
        {3, 40, 1, false, 2, false},   // Down into stage 2.
        {3, -40, 2, false, 1, false},  // And back up into the player's stage.
        {4, -40, 3, true, 3, true},    // Up into stage 4, ahead of the player.
        {4, 40, 2, false, 3, true},    // Back out of it: the blur fades to the clear stage 3.
        {11, -60, 0, true, 0, true},   // Theme 0 at stage 11, ...
        {11, 60, 9, true, 0, true},    // ... and theme 9 is the one below it.
    };
    for (const auto& expected : cases) {
        ScrollPast(expected.stage, expected.step);
        EXPECT_EQ(themes.currentTheme(), expected.theme) << expected.stage << " " << expected.step;
        const ThemeLook& behind = expected.behindBlurred
                                      ? StageThemeDB::GetBGLobbyBlur(expected.themeBehind)
                                      : StageThemeDB::GetBGLobby(expected.themeBehind);
        EXPECT_TRUE(Shows(point.hideTargetBG, behind)) << expected.stage << " " << expected.step;
        EXPECT_FLOAT_EQ(point.hideTargetBG->alpha(), 1);
        if (expected.blurred) {
            EXPECT_TRUE(Shows(point.blurImage, StageThemeDB::GetBGLobbyBlur(expected.theme)));
            EXPECT_FALSE(point.showTargetBG->gameObject().activeSelf());
        } else {
            EXPECT_TRUE(Shows(point.showTargetBG, StageThemeDB::GetBGLobby(expected.theme)));
            EXPECT_FALSE(point.blurImage->gameObject().activeSelf());
            EXPECT_LT(point.showTargetBG->alpha(), 1) << "fading in";
        }
        // Lets the fade finish, so that the next row starts from a settled backdrop.
        RunSeconds(point.changeDuration + 0.1f);
        EXPECT_FLOAT_EQ(point.showTargetBG->alpha(), 1);
    }

    // A jump that lands a ball in the band is no scroll across it, nor is anything but a ball.
    Map().MoveToStage(2);
    RunFrames(2);
    ASSERT_EQ(themes.currentTheme(), 9);
    // Positions are in screen pixels but the list's offset is in layout units, and the length of
    // the transform's y axis is the pixels per unit. At 2 pixels per unit, a ball 300 pixels away
    // takes an offset of 150.
    const float pixelsPerUnit = rt::Layout::Of(List().gameObject()).where.toScreen.yAxis.Length();
    const float apart = rt::UiScreenPosition(TurningPoint().gameObject()).y -
                        rt::UiScreenPosition(Map().GetStage(2)->stageBall->gameObject()).y;
    List().SetOffset(List().offset() + apart / pixelsPerUnit);
    RunFrames(2);
    EXPECT_EQ(themes.currentTheme(), 9);
    rt::GameObject& other = rt::GameObject::Create("Other");
    // The trigger has to ignore both an absent object and one that is no ball; either leaves theme
    // 9 in place.
    for (const rt::GameObject* object : {static_cast<rt::GameObject*>(nullptr), &other}) {
        point.OnTriggerEnter(object);
        EXPECT_EQ(themes.currentTheme(), 9);
    }
}

}  // namespace
}  // namespace lark::test
