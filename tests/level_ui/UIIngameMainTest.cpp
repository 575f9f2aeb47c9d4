/*
 * Drives the level's HUD directly and checks its move counter, score bar with trophies, and goal
 * panel. The tests play no swaps: they set the stored move count, add to the ScoreManager's total
 * or send goal signals, and then read what the HUD shows. Start builds the level and hands out the
 * HUD that the manager holds, so the values under test reach it by the same shared objects as in
 * play.
 */
#include "level_ui/UIIngameMain.h"

#include "board/result/ScoreManager.h"
#include "framework/events/SignalManager.h"
#include "level_ui/GoalCollectingData.h"
#include "level_ui/UIIngameTopGoalItem.h"
#include "level_ui/UIIngameTopScore.h"
#include "runtime/audio/Audio.h"
#include "runtime/ui/Slider.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class UIIngameMainTest : public LevelTest {
protected:
    // Emplacing discards the level of an earlier call, so references to its HUD must not be used
    // afterwards. The frame lets the new HUD start before anything is read.
    UIIngameMain& Start(const LevelData& level) {
        player_.emplace(level);
        RunFrames(1);
        return *Manager().uiMain;
    }
    // Stands for one collected piece: the -1 lowers that goal's remaining count by one.
    static void Collect(const std::string& code) {
        SignalManager<GoalCollectingData>::Notify(SignalTypes::UPDATE_GOAL_BLOCK_DISPLAY,
                                                  {code, -1});
    }
    std::optional<LevelPlayer> player_;
};

TEST_F(UIIngameMainTest, TheMovesWarnAtFiveAndStopOnceMoreThanFive) {
    LevelData level = LevelFromPicture(kTwoMoves);
    level.move = 6;
    UIIngameMain& hud = Start(level);
    rt::Reactive<int>& moves = IngameDataStorage::Instance()->moveCount;
    const rt::Color normal = hud.txtMove().color;
    const struct {
        int moves;
        bool warning;
    } steps[] = {{6, false}, {5, true}, {4, true}, {0, true}, {5, true}, {4, true}, {7, false}};
    for (const auto& [count, warning] : steps) {
        moves.Set(count);
        RunFrames(1);
        EXPECT_EQ(hud.txtMove().text, std::to_string(count));
        EXPECT_EQ(hud.IsMoveWarning(), warning) << count;
    }
    // Ending the warning must also undo its effects on the text, or a colour or scale caught
    // halfway would stay.
    EXPECT_EQ(hud.txtMove().color, normal);
    EXPECT_EQ(hud.txtMove().gameObject().localScale, (rt::Vec3{1, 1, 1}));

    Restart();
    level.move = 3;  // Starts below five: no warning until exactly five.
    UIIngameMain& low = Start(level);
    EXPECT_FALSE(low.IsMoveWarning());
    // Six lies above the limit and five on it, so the warning begins on reaching five, even in a
    // level that started below.
    IngameDataStorage::Instance()->moveCount.Set(6);
    IngameDataStorage::Instance()->moveCount.Set(5);
    EXPECT_TRUE(low.IsMoveWarning());
}

TEST_F(UIIngameMainTest, TheScoreBarFillsAt1Point2TimesTheThirdStarAndLightsTheNewTrophy) {
    LevelData level = LevelFromPicture(kTwoMoves);
    level.star_point_1 = 1000;
    level.star_point_2 = 2000;
    level.star_point_3 = 5000;
    UIIngameTopScore& bar = Start(level).score();
    ScoreManager& total = *ScoreManager::Instance();
    // The bar's maximum is 5000 * 1.2 = 6000, so this fills it exactly.
    total.AddScore(6000);  // From nothing to past the third star at once.
    EXPECT_EQ(bar.txtScore->text, "6,000");
    EXPECT_EQ(bar.scoreSlider->value(), 6000);
    EXPECT_EQ(bar.scoreSlider->maxValue, 6000);
    // Trophies passed over in one jump stay dark; only the highest one reached lights. Reached one
    // by one, the earlier ones stay lit, as the next test shows.
    EXPECT_FALSE(bar.TrophyIcons[0]->activeSelf());
    EXPECT_FALSE(bar.TrophyIcons[1]->activeSelf());
    EXPECT_TRUE(bar.TrophyIcons[2]->activeSelf());
    EXPECT_TRUE(bar.TrophyIcons[2]->FindChild("Ptc_Stars")->activeSelf());
    RunSeconds(0.5f);
    EXPECT_FALSE(bar.TrophyIcons[2]->FindChild("Ptc_Stars")->activeSelf());
    total.AddScore(1000);
    // The total is now 7000, but the slider holds at its maximum.
    EXPECT_EQ(bar.scoreSlider->value(), 6000);  // Full.
}

// A trophy lights at exactly its score, not a point later, and one point short lights none.
TEST_F(UIIngameMainTest, EachTrophyLightsAtExactlyItsScore) {
    LevelData level = LevelFromPicture(kTwoMoves);
    level.star_point_1 = 1000;
    level.star_point_2 = 2000;
    level.star_point_3 = 5000;
    UIIngameTopScore& bar = Start(level).score();
    ScoreManager& total = *ScoreManager::Instance();
    const struct {
        int add;
        int lit;  // The highest trophy shown, 0 for none.
    } steps[] = {{999, 0}, {1, 1}, {999, 1}, {1, 2}, {2999, 2}, {1, 3}};
    // The running totals are 999, 1000, 1999, 2000, 4999 and 5000, one point short of each star
    // and then right on it.
    for (const auto& [add, lit] : steps) {
        total.AddScore(add);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(bar.TrophyIcons[i]->activeSelf(), i < lit)
                << total.totalScore().Get() << " trophy " << i + 1;
        }
    }
}

TEST_F(UIIngameMainTest, AGoalIsDoneOnceAndLaterPiecesChangeNothingThatShows) {
    LevelData level = LevelFromPicture(kTwoMoves);
    // Goals are written code_count and separated by slashes: two b1, five b2 and one b4.
    level.goal_data = "b1_2/b2_5/b4_1";
    UIIngameTopGoalItem& goals = Start(level).goal();
    ASSERT_EQ(goals.goals().size(), 3u);
    EXPECT_EQ(UIIngameTopGoalItem::goalICons.size(), 3u);
    // Sounds from the level's start are dropped, so the count below covers the collecting alone.
    rt::Audio::Current().ClearHistory();
    for (int i = 0; i < 4; ++i) Collect("b1");
    // Four pieces against a goal of two: 2 - 4 = -2. The count runs on below zero, but its text is
    // hidden once the goal is done, and the sound plays only on completion, not for the two extra
    // pieces.
    EXPECT_EQ(goals.Left("b1"), -2);
    EXPECT_TRUE(goals.goals()[0].done->activeSelf());
    EXPECT_FALSE(goals.goals()[0].count->gameObject().activeSelf());
    EXPECT_EQ(std::ranges::count(rt::Audio::Current().history(), "qz_sfx_ui_in_goal_complete"), 1);
    EXPECT_EQ(goals.goals()[1].count->text, "5");

    Collect("b9");  // Not on the panel: a warning, and nothing changes.
    EXPECT_TRUE(Logged("The goal panel has no goal b9"));
    EXPECT_EQ(goals.Left("b1"), -2);
    EXPECT_EQ(goals.Left("b2"), 5);
    EXPECT_EQ(goals.Left("b4"), 1);
    EXPECT_EQ(goals.goals()[1].count->text, "5");
    EXPECT_EQ(goals.goals()[2].count->text, "1");
}

TEST_F(UIIngameMainTest, MoreGoalsThanLayoutsShowTheFirstFourAndNoGoalsNoPanel) {
    LevelData level = LevelFromPicture(kTwoMoves);
    level.goal_data = "b1_1/b2_1/b3_1/b4_1/b5_1";
    UIIngameTopGoalItem& goals = Start(level).goal();
    // The HUD and the start slide each say so.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The goal panel: 5 goals, but room for 4"),
                                          HasSubstr("The popup's goal panel: 5 goals")));
    EXPECT_EQ(goals.goals().size(), 4u);
    // b5 is the fifth goal, cut off for lack of room, so its signal is treated like that of an
    // unknown code.
    Collect("b5");  // Beyond the panel: a warning, and the four shown stay as they were.
    EXPECT_TRUE(Logged("The goal panel has no goal b5"));
    for (std::size_t i = 0; i < goals.goals().size(); ++i) {
        EXPECT_EQ(goals.goals()[i].count->text, "1") << i;
        EXPECT_FALSE(goals.goals()[i].done->activeSelf()) << i;
    }

    Restart();
    level.goal_data = "";
    UIIngameTopGoalItem& none = Start(level).goal();
    EXPECT_TRUE(none.goals().empty());
    EXPECT_FALSE(none.gameObject().activeSelf());
}

}  // namespace
}  // namespace lark::test
