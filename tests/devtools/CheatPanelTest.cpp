/*
 * Drives the cheat panel inside a running level and checks what each cheat does to the board, the
 * moves, the goals and the clock. The fixture's Play brings up a level, Panel reaches the cheats
 * through the HUD, and StartASwap puts the game in the middle of a turn. That state matters,
 * because placements and the level clear act only in the player's turn, while speed and move count
 * act at once.
 */
#include "devtools/cheat/IngameCheat.h"

#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/SpecialBlock.h"
#include "board/result/LevelResultChecker.h"
#include "level_ui/UIIngameMain.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Text.h"
#include "tests/devtools/DevToolsTest.h"

namespace lark::test {
namespace {

using Cheat = void (devtools::IngameCheat::*)();

// Row 5 (the fourth line from the top) has a hole at column 6.
constexpr char kBoardWithAHole[] = R"(? ? ? ? ? ? ? ? ?
                                      ? ? ? ? ? ? ? ? ?
                                      ? ? ? ? ? ? ? ? ?
                                      ? ? ? ? ? ? # ? ?
                                      ? ? ? ? ? ? ? ? ?
                                      ? ? ? ? ? ? ? ? ?
                                      ? ? ? ? ? ? ? ? ?
                                      ? ? ? ? ? ? ? ? ?
                                      ? ? ? ? ? ? ? ? ?)";

class CheatPanelTest : public DevToolsTest {
protected:
    // Fetched anew at each call, since a restart replaces the game that the panel belongs to. A
    // level must be running with the tools installed.
    devtools::IngameCheat& Panel() {
        return *GameManager::Instance()->uiMain->_cheat->Get<devtools::IngameCheat>();
    }
    // A swap under way: the player's turn is over until the board settles.
    void StartASwap() {
        const Swap swap = LevelPlayer::Moves().front();
        // The pointer works in screen points, so the cell's world position goes through the
        // camera.
        const auto onScreen = [](Coordi cell) {
            return rt::Camera::Main().WorldToScreen(
                Slot(cell.col, cell.row).gameObject().position());
        };
        // Press, move and release in this order make the drag that the board reads as a swap.
        rt::Input::Current().PressPointer(onScreen(swap.from));
        rt::Input::Current().MovePointer(onScreen(swap.to));
        rt::Input::Current().ReleasePointer();
        // Long enough for the swap to begin and short enough that the board has not settled. The
        // waiting test depends on both.
        RunFrames(4);
    }
};

TEST_F(CheatPanelTest, EachCheatPutsItsKindOnItsSlots) {
    // A null colour means that none is checked. The UFO's entry is not null, so its matching code
    // is compared as well.
    const struct {
        Cheat cheat;
        std::vector<Coordi> cells;
        const char* code;
        bool isCover;
        const char* colour;  // Of a special block.
    } cases[] = {
        {&devtools::IngameCheat::CreateBoomerang, {{5, 5}, {6, 5}}, "B", false, "b1"},
        {&devtools::IngameCheat::CreateUFO, {{5, 5}}, "UFO", false, ""},
        {&devtools::IngameCheat::CreateTNT, {{5, 5}}, "T", false, "b1"},
        {&devtools::IngameCheat::CreateRocket, {{0, 5}, {1, 5}, {2, 5}, {3, 5}}, "R", false, "b1"},
        {&devtools::IngameCheat::CreateCushion, {{5, 5}}, "ocu", false, nullptr},
        {&devtools::IngameCheat::CreateCement,
         {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}},
         "obr",
         false,
         nullptr},
        {&devtools::IngameCheat::CreateRope, {{5, 5}}, "oro", true, nullptr},
        {&devtools::IngameCheat::CreateAcrylic, {{5, 5}}, "oac", true, nullptr},
        {&devtools::IngameCheat::CreatePudding, {{5, 5}}, "opu", true, nullptr},
    };
    for (const auto& [cheat, cells, code, isCover, colour] : cases) {
        // Each cheat gets a fresh game, so no piece of the one before is left on the board. The
        // tools do not outlive a restart and are installed again.
        Restart();
        Install();
        Play(LevelFromPicture(kWholeBoardOfColours));
        (Panel().*cheat)();
        for (const Coordi cell : cells) {
            const TileSlot& slot = Slot(cell.col, cell.row);
            ASSERT_NE(slot.getBlock(), nullptr) << code;
            // A cover lies over a block, so the slot must hold both, and the code is read from the
            // cover and not from the slot.
            if (isCover) {
                ASSERT_NE(slot.GetBlockCover(), nullptr) << code;
                EXPECT_EQ(slot.GetBlockCover()->code(), code);
            } else {
                EXPECT_EQ(slot.code(), code) << cell.col << "," << cell.row;
            }
            if (colour) {
                EXPECT_EQ(slot.Matching_code(), colour) << code;
            }
        }
        // The board plays on from there: the watcher logs any broken invariant as an error.
        ASSERT_TRUE(player->Play(LevelPlayer::Moves().front())) << code;
    }
}

TEST_F(CheatPanelTest, ASlotThatCannotHoldABlockIsPassedByWithAWarning) {
    // The boomerang cheat aims at (5,5) and (6,5), and the second is the hole. The first piece
    // must still be placed, so one bad slot does not stop the rest.
    Play(LevelFromPicture(kBoardWithAHole));
    Panel().CreateBoomerang();
    EXPECT_EQ(Slot(5, 5).code(), "B");
    EXPECT_TRUE(Slot(6, 5).IsHole());
    EXPECT_TRUE(Logged("The slot at (6,5) cannot hold B"));
}

// The board changes only in the player's turn: a block put in mid-turn would be lost to the drop
// or break the turn's count of what it holds.
TEST_F(CheatPanelTest, PlacementsAndTheClearWaitForThePlayersTurnWhileSpeedAndMovesActAtOnce) {
    LevelData level = LevelFromPicture(kWholeBoardOfColours);
    level.move = 20;
    Play(level);
    StartASwap();
    // Taken after the swap has started and compared without running a frame in between, so a
    // difference could come only from the cheats.
    const std::string before = PictureOfBoard();
    const GoalCounts goals = IngameDataStorage::Instance()->collectGoals;
    Panel().CreateTNT();
    Panel().CreateRope();
    Panel().LevelClear();
    EXPECT_EQ(PictureOfBoard(), before);
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals, goals);
    EXPECT_TRUE(Logged("The cheat T waits for the player's turn"));
    EXPECT_TRUE(Logged("The cheat LevelClear waits for the player's turn"));

    // Read just before the change, so the check holds whatever speed the level runs at.
    const float speed = rt::Clock::Current().timeScale;
    Panel().GameSpeedUp();
    EXPECT_FLOAT_EQ(rt::Clock::Current().timeScale, speed + 0.5f);
    // Leaves one move, whatever its name says, even in the middle of a turn.
    Panel().MoveCountTo3();
    EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Get(), 1);
}

TEST_F(CheatPanelTest, TheSpeedGoesDownByHalvesButNotBelowNothingAndShowsOnTwoLines) {
    Play(LevelFromPicture(kWholeBoardOfColours));
    ASSERT_FLOAT_EQ(rt::Clock::Current().timeScale, 1.3f);
    // From 1.3 the speed falls to 0.8 and then 0.3. A third step would give -0.2, so it is refused
    // and 0.3 stays.
    for (const float expected : {0.8f, 0.3f, 0.3f}) {
        Panel().GameSpeedDown();
        // Repeated float subtraction is not exact, hence the small tolerance.
        EXPECT_NEAR(rt::Clock::Current().timeScale, expected, 1e-5f);
    }
    EXPECT_EQ(Panel().txtCurrentTimeScale->text, "speed:\n0.3");
    Panel().GameSpeedUp();
    EXPECT_EQ(Panel().txtCurrentTimeScale->text, "speed:\n0.8");
}

TEST_F(CheatPanelTest, OneMoveIsLeftAndTheNextSwapEndsTheLevelByItsRules) {
    LevelData level = LevelFromPicture(kWholeBoardOfColours);
    level.move = 20;
    Play(level);
    Panel().MoveCountTo3();
    EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Get(), 1);
    // The swap spends the last move, so the level ends by its own rules and not through the cheat.
    player->Play(LevelPlayer::Moves().front());
    EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Get(), 0);
    EXPECT_NE(Popup(), nullptr);  // The continue offer: the goal is not met.
}

TEST_F(CheatPanelTest, TheClearSetsEveryGoalToNothingAndTheLevelSucceedsAfterItsFinale) {
    LevelData level = LevelFromPicture(kWholeBoardOfColours);
    // Goals of 50 are far from met at the start, so the zeros found below come from the cheat.
    level.goal_data = "b1_50/b2_50/b3_50";
    Play(level);
    Panel().LevelClear();
    for (const auto& [code, count] : IngameDataStorage::Instance()->collectGoals) {
        EXPECT_EQ(count, 0) << code;
    }
    // Success is not set at once: the finale plays first, so the result is awaited.
    EXPECT_TRUE(RunUntil(
        [] { return LevelResultChecker::currentResult == CURRENT_LEVEL_RESULT::SUCCESS; }, 20000));
}

TEST_F(CheatPanelTest, TheHudsButtonOpensThePanelAndThereIsNoneWithoutTheTools) {
    Play(LevelFromPicture(kWholeBoardOfColours));
    rt::GameObject& panel = *GameManager::Instance()->uiMain->_cheat;
    // The panel exists from the start but is inactive until the button opens it.
    EXPECT_FALSE(panel.activeSelf());
    Tap("CheatButton");
    EXPECT_TRUE(panel.activeSelf());
    Tap("CheatClose");
    EXPECT_FALSE(panel.activeSelf());

    // Without the tools neither the button nor the panel object may exist, so both are looked up
    // again in the new game.
    Restart();  // No tools installed.
    Play(LevelFromPicture(kWholeBoardOfColours));
    EXPECT_EQ(rt::World::Current().FindByName("CheatButton"), nullptr);
    EXPECT_FALSE(GameManager::Instance()->uiMain->_cheat);
}

TEST_F(CheatPanelTest, AutoPlaysLevelOneToAResultAndSwitchesItselfOff) {
    Play(level1);
    Tap("CheatButton");
    Tap("CheatAuto");
    // The toggle sits on the HUD's own object and not on the panel, so closing the panel leaves it
    // running.
    auto* toggle = GameManager::Instance()->uiMain->gameObject().Get<devtools::AutoPlayToggle>();
    ASSERT_TRUE(toggle->isOn());
    Tap("CheatClose");
    EXPECT_TRUE(RunUntil(LevelPlayer::IsOver, 200000));
    // Gives the toggle two more frames to notice that the level is over and switch itself off.
    RunFrames(2);
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
}  // namespace lark::test
