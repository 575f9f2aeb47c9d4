/*
 * Plays levels with tutorial rows and checks which step shows, which touches the board accepts and
 * how control returns to the player. Rows come either from the shipped game information or from
 * Row, and Start puts them in place before the scene opens. While a step shows, the input state is
 * TUTORIAL; once the tutorial ends, is skipped or never starts, it is DEFAULT. Text steps end by a
 * tap, action steps by a swap of their target cells. The expected texts, moves and layers are read
 * through the fixture's small static helpers.
 */
#include "level_ui/tutorial/TutorialManager.h"

#include "board/input/InputController.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "level_ui/tutorial/TutorialManager_Quillon.h"
#include "level_ui/tutorial/UIIngameTutorialView.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Text.h"
#include "level_ui/tutorial/TutorialTexts.h"
#include "tests/support/LevelTest.h"
#include "tests/support/OffscreenShots.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Bottom row first: (0, 0) is a hole. Swapping (1, 2) down onto (1, 1) lines up three b1 in row 1;
// (1, 2) with (2, 2), and (3, 3) with (4, 3), match nothing.
constexpr char kBoard[] = R"(
    v  v  v  v  v
    b1 b2 b3 b4 b5
    b2 b1 b4 b3 b4
    b1 b3 b1 b2 b5
    #  b4 b5 b1 b2)";
constexpr Swap kShownSwap{{1, 2}, {1, 1}};

// The finger cells serve as the blocker cells too. Members are initialised in order, so
// blocker_position copies the string before finger_position moves it away; moving first would
// leave the blocker empty. Cells are written column_row and joined by ^, as in "1_2^1_1".
TutorialIngameData Row(int tid, int order, std::string text, std::string finger = "",
                       bool action = false) {
    return {.tid = tid,
            .gid = 1,
            .order = order,
            .text_key = std::move(text),
            .blocker_position = finger,
            .is_action = action ? 1 : 0,
            .text_location_y = "2_3",
            .finger_position = std::move(finger)};
}

class TutorialTest : public LevelTest {
protected:
    // Plays `level` with these rows as the game information's, and waits for the first turn.
    void Start(std::vector<TutorialIngameData> rows, const LevelData& level = LevelFromPicture(kBoard)) {
        // Loading fills in the shipped tutorial rows, so it has to come before they are replaced,
        // and both before the level scene reads them.
        LoadPlayerData();
        DataManager::GameInfo().tutorialIngameList = std::move(rows);
        SwitchToLoaded(level);
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        RunFrames(2);
    }
    static INPUT_STATE State() { return Manager().getController<InputController>()->CurrentState; }
    // Null when no tutorial manager exists. Showing and Shown allow for that, but TapToContinue
    // does not, so call it only where a view is known to exist.
    static UIIngameTutorialView* View() {
        Ingame::TutorialManager* runner = Ingame::TutorialManager::Instance();
        return runner ? runner->tutorialView : nullptr;
    }
    static bool Showing() { return View() && View()->gameObject().activeInHierarchy(); }
    static std::string Shown() { return Showing() ? View()->txtDesc->text : "(nothing)"; }
    static bool TapToContinue() { return View()->touchToSkipText->activeInHierarchy(); }
    void TapAway() {
        rt::Input::Current().Tap(rt::Screen::Current().size() * 0.5f);
        RunFrames(2);
    }
};

TEST_F(TutorialTest, LevelOneTeachesTheSwapThenTheGoalByPointerInTheRealScene) {
    LoadPlayerData();
    const LevelData level = ShippedLevels().front();
    ASSERT_EQ(level.gid, 1);
    SwitchToLoaded(level);
    ASSERT_TRUE(RunUntil([] { return Showing(); }, 1200));
    EXPECT_EQ(State(), INPUT_STATE::TUTORIAL);
    EXPECT_EQ(Shown(), TutorialText("Tutorial_Match3"));
    EXPECT_TRUE(View()->finger->activeInHierarchy());
    EXPECT_EQ(Slot(4, 5).getBlock()->GetCurrentLayer(), "UI");  // Lifted above the shade.
    const int moves = Moves();

    Drag({{2, 2}, {2, 3}});  // Not what the finger shows: the board takes none of it.
    // Longer than the two seconds after which a text step offers the tap, so the missing offer
    // below is due to the step being an action and not to an early look.
    RunSeconds(3);
    EXPECT_EQ(Moves(), moves);
    EXPECT_FALSE(TapToContinue());
    TapAway();  // An action step waits for its swap.
    EXPECT_EQ(Shown(), TutorialText("Tutorial_Match3"));

    Drag({{4, 5}, {4, 4}});
    RunFrames(20);
    EXPECT_FALSE(Showing()) << "the view waits for the turn";
    ASSERT_TRUE(RunUntil([] { return Showing(); }, 2000));
    EXPECT_EQ(Moves(), moves - 1);
    EXPECT_EQ(Shown(), TutorialText("Tutorial_Goal"));
    // The cell that was lifted for the first step is back in the board's own layer, so the shade
    // of the next step covers it.
    EXPECT_EQ(Slot(4, 5).getBlock()->GetCurrentLayer(), "Block");
    EXPECT_FALSE(View()->finger->activeInHierarchy());

    TapAway();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(State(), INPUT_STATE::DEFAULT);
    // LevelPlayer::Moves lists the swaps that the board allows, while the fixture's Moves() is the
    // count of moves left.
    const std::vector<Swap> free = LevelPlayer::Moves();
    ASSERT_THAT(free, Not(IsEmpty()));
    Drag(free.front());
    ASSERT_TRUE(RunUntil([&] { return Moves() == moves - 2; }, 600));
}

TEST_F(TutorialTest, StepsGoByOrderAndATapEndsOneBeforeItsTextShows) {
    // Neither the tid nor the place in the list follows the order values 3, 1, 2, so only sorting
    // by order gives First, Second, Third.
    Start({Row(7, 3, "Third"), Row(8, 1, "First"), Row(9, 2, "Second")});
    EXPECT_EQ(State(), INPUT_STATE::TUTORIAL);
    std::vector<std::string> seen{Shown()};
    EXPECT_FALSE(TapToContinue());
    // The offer is absent at 1.5 s and present at 2.5 s, which brackets the two-second wait.
    RunSeconds(1.5f);
    EXPECT_FALSE(TapToContinue());
    RunSeconds(1);
    EXPECT_TRUE(TapToContinue());
    TapAway();
    seen.push_back(Shown());
    EXPECT_FALSE(TapToContinue()) << "each step waits its two seconds anew";
    TapAway();  // Before its two seconds.
    seen.push_back(Shown());
    TapAway();
    EXPECT_THAT(seen, ElementsAre("First", "Second", "Third"));
    EXPECT_FALSE(Showing());
    EXPECT_EQ(State(), INPUT_STATE::DEFAULT);
}

// A step that cannot be shown would leave a board that refuses every touch, or read cells that
// are not there: the level plays without its tutorial.
TEST_F(TutorialTest, RowsTheBoardCannotShowSkipTheTutorialWithAnErrorLine) {
    // Each row breaks one rule: a swap needs two cells; column 12 is outside a board five wide;
    // (0, 0) is the hole; "1-1" and "a_b" are not column_row pairs; "2_" lacks its second number,
    // where Row uses "2_3"; and an action needs targets to act on.
    const struct {
        const char* why;
        TutorialIngameData row;
    } cases[] = {
        {"a finger on one cell", Row(1, 1, "One", "1_2", true)},
        {"a cell off the board", Row(1, 1, "Off", "1_2^12_2", true)},
        {"a cell on a hole", Row(1, 1, "Hole", "0_0^1_0", true)},
        {"unreadable cells", Row(1, 1, "Bad", "1_2^1-1", true)},
        {"an unreadable lifted cell", {.tid = 1, .gid = 1, .blocker_position = "a_b"}},
        {"an unreadable anchor", {.tid = 1, .gid = 1, .text_location_y = "2_"}},
        {"an action step without targets", Row(1, 1, "Nothing", "", true)},
    };
    for (const auto& [why, row] : cases) {
        SCOPED_TRACE(why);
        // A good row before it: the whole tutorial goes, not just the bad step.
        Start({Row(5, 0, "Fine"), row});
        EXPECT_EQ(State(), INPUT_STATE::DEFAULT);
        EXPECT_FALSE(Showing());
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors.front(), HasSubstr("is skipped"));
        Drag(kShownSwap);
        // The level starts with 99 moves, so 98 means that the board took the swap as an ordinary
        // move.
        EXPECT_TRUE(RunUntil([] { return Moves() == 98; }, 600));
        Restart();
    }
}

TEST_F(TutorialTest, AnActionStepWhoseSwapMatchesNothingEndsTheTutorial) {
    // Well-formed cells pass the check at the start, so "First" still shows. That the swap of b4
    // and b5 lines up nothing is found only when its step comes, and the step after it is dropped
    // as well.
    Start({Row(1, 1, "First"), Row(2, 2, "Dead end", "3_3^4_3", true), Row(3, 3, "Never")});
    EXPECT_EQ(Shown(), "First");
    TapAway();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(State(), INPUT_STATE::DEFAULT);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("matches nothing")));
    Drag(kShownSwap);
    EXPECT_TRUE(RunUntil([] { return Moves() == 98; }, 600));
}

TEST_F(TutorialTest, OnlyTheTargetsTakeTouchesAndASwapThatGoesBackBringsTheNextStep) {
    Start({Row(1, 1, "Swap", "1_2^1_1^2_2", true), Row(2, 2, "Next")});
    const Swap outside{{3, 3}, {4, 3}};
    Drag(outside);
    RunFrames(30);
    EXPECT_EQ(Shown(), "Swap");
    // The b1 moved to (2, 2) meets only one other b1 below it, at (2, 1), and the b4 moved to (1,
    // 2) meets none. The step still counts as done, and no move is spent: 99 remain.
    Drag({{1, 2}, {2, 2}});  // Both are targets, but it matches nothing: the blocks go back.
    ASSERT_TRUE(RunUntil([] { return Shown() == "Next"; }, 200));
    EXPECT_EQ(Moves(), 99);
    EXPECT_EQ(Slot(1, 2).getBlock()->GetCurrentLayer(), "Block");
    TapAway();
    EXPECT_EQ(State(), INPUT_STATE::DEFAULT);
}

TEST_F(TutorialTest, ALevelClearedBeforeStartsWithoutItsTutorial) {
    LoadPlayerData();
    DataManager::LevelHistoryDataContainer().SaveHistory({.gid = 1, .starPoint = 1, .score = 10});
    // Level 2 has no saved clear and still counts as a tutorial level, so the refusal of level 1
    // comes from its history and not from missing rows.
    ASSERT_TRUE(TutorialManager_Quillon::IsTutorialLevel(2));
    EXPECT_FALSE(TutorialManager_Quillon::IsTutorialLevel(1));
    SwitchToLoaded(ShippedLevels().front());
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    RunFrames(2);
    EXPECT_EQ(State(), INPUT_STATE::DEFAULT);
    EXPECT_FALSE(Showing());
}

// Each shipped tutorial can be shown on its level, and says something other than its key.
TEST_F(TutorialTest, EveryShippedTutorialShowsItsFirstStepOnItsLevel) {
    LoadPlayerData();
    std::map<int, std::string> firstKeys;
    for (TutorialIngameData row : DataManager::GameInfo().tutorialIngameList) {
        // try_emplace keeps the first key met for a level and ignores later ones, so this relies
        // on the shipped rows listing a level's first step before its others.
        firstKeys.try_emplace(row.gid, row.text_key);
    }
    ASSERT_THAT(firstKeys, SizeIs(3));
    const std::vector<LevelData> levels = ShippedLevels();
    for (const auto& [gid, key] : firstKeys) {
        SCOPED_TRACE(gid);
        // The first level uses the data loaded above; later ones follow a Restart and must load it
        // again.
        if (gid != firstKeys.begin()->first) LoadPlayerData();
        // Levels are stored from gid 1 upwards, so gid 4 is at index 3.
        SwitchToLoaded(levels.at(gid - 1));
        ASSERT_TRUE(RunUntil([] { return Showing(); }, 1200));
        EXPECT_EQ(Shown(), TutorialText(key));
        EXPECT_NE(Shown(), key);
        EXPECT_EQ(View()->arrow->activeSelf(), gid == 4) << "the items' step points at them";
        Restart();
    }
}

TEST_F(TutorialTest, OffscreenShotsOfLevelOneMidStep) {
    OffscreenShots shots{temp.path() / "shots"};
    shots.Open(runtime());
    LoadPlayerData();
    SwitchToLoaded(ShippedLevels().front());
    ASSERT_TRUE(RunUntil([] { return Showing(); }, 1200));
    RunSeconds(0.5f);  // The finger halfway down its swap.
    shots.Shoot("level_tutorial_swap", {rt::World::Current().FindByName("TutorialPanel")});
    Drag({{4, 5}, {4, 4}});
    ASSERT_TRUE(RunUntil([] { return Showing(); }, 2000));
    // Past the two-second wait, so the line that offers the tap is in the picture.
    RunSeconds(2.5f);
    shots.Shoot("level_tutorial_goal", {rt::World::Current().FindByName("TutorialPanel")});

    Restart();
    // The restart made a new runtime, and the shots have to be opened on that one.
    shots.Open(runtime());
    LoadPlayerData();
    SwitchToLoaded(ShippedLevels().at(3));
    ASSERT_TRUE(RunUntil([] { return Showing(); }, 1200));
    RunSeconds(2.5f);
    shots.Shoot("level_tutorial_items", {rt::World::Current().FindByName("TutorialPanel")});
}

}  // namespace
}  // namespace lark::test
