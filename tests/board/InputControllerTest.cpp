/*
 * Checks how presses, drags and taps turn into a selection and then a swap. The tests send pointer
 * events at the screen position of a cell, run a few frames so that the controller can read them,
 * and look at the selection, the mark and the turn flag. A turn flag that has become false means
 * that a swap has begun, whether or not it matches. LevelPlayer starts the level and tells when
 * the turn is back with the player.
 */
#include "board/input/InputController.h"

#include "board/flow/TurnCompleteController.h"
#include "board/input/HintController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

class InputControllerTest : public LevelTest {
protected:
    static InputController& Input() { return *Manager().getController<InputController>(); }
    static rt::Vec2 OnScreen(Coordi cell, rt::Vec2 offset = {}) {
        // The offset is added in world units before the conversion to the screen, so tests can
        // state drag lengths on the scale of the board.
        const rt::Vec3 centre = Slot(cell.col, cell.row).gameObject().position();
        return rt::Camera::Main().WorldToScreen({centre.x + offset.x, centre.y + offset.y, 0});
    }
    void Tap(rt::Vec2 screen) {
        rt::Input::Current().Tap(screen);
        RunFrames(3);
    }
    // Waits until the turn is over.
    void Settle() {
        // The swap needs a few frames to begin. Without them the wait could end at once, on the
        // player's turn from before the input.
        RunFrames(3);
        ASSERT_TRUE(RunUntil([] { return LevelPlayer::IsPlayersTurn() || LevelPlayer::IsOver(); }));
    }
    void Start(std::string_view picture) {
        player_.emplace(LevelFromPicture(picture));
        player_->Begin();
    }
    std::optional<LevelPlayer> player_;
};

// Swapping (1,1) with (0,1) or (1,2) matches; with (2,1) it does not.
constexpr char kBoard[] = R"(
    b3 b1 b3 b4
    b1 b2 b1 b1
    b4 b5 b4 b5)";

TEST_F(InputControllerTest, DragAnglesPickOneNeighbourEachWithoutGaps) {
    const Coordi from{4, 4};
    const struct {
        // Zero degrees points up, to the next higher row, and angles grow clockwise. The half
        // degrees probe the gaps between whole-number limits: 45.5 still belongs to up, whereas
        // 135.5, 225.5 and 315.5 already belong to the next direction.
        float degrees;
        Coordi to;
    } cases[] = {
        {0, {4, 5}},      {45, {4, 5}},     {45.5f, {4, 5}}, {46, {5, 4}},     {135, {5, 4}},
        {135.5f, {4, 3}}, {136, {4, 3}},    {225, {4, 3}},   {225.5f, {3, 4}}, {226, {3, 4}},
        {315, {3, 4}},    {315.5f, {4, 5}}, {316, {4, 5}},   {359.9f, {4, 5}},
    };
    for (const auto& [degrees, to] : cases) {
        const Coordi got = InputController::GetTileByDegree(degrees, from);
        EXPECT_EQ(got, to) << degrees;
    }
}

TEST_F(InputControllerTest, ADragSwapsOnlyBetweenHalfAndOneAndAHalfCells) {
    // Both limits are excluded. The drag goes right, towards a swap that matches nothing, which is
    // enough because the turn flag changes as soon as the swap starts.
    const struct {
        float distance;
        bool swaps;
    } cases[] = {{0.5f, false}, {0.6f, true}, {1.4f, true}, {1.5f, false}};
    for (const auto& [distance, swaps] : cases) {
        Restart();
        Start(kBoard);
        rt::Input::Current().PressPointer(OnScreen({1, 1}));
        rt::Input::Current().MovePointer(OnScreen({1, 1}, {distance, 0}));
        RunFrames(3);
        EXPECT_EQ(!TurnCompleteController::IS_TURN_COMPLETE, swaps) << distance;
        // Lets go of the pointer so that the press does not carry over into the next case.
        rt::Input::Current().ReleasePointer();
    }
}

TEST_F(InputControllerTest, TapThenNeighbourSwapsAndAFarTapMovesTheMark) {
    Start(kBoard);
    Tap(OnScreen({1, 1}));
    EXPECT_EQ(Input().lastSelectedBlock(), Slot(1, 1).getBlock());
    EXPECT_EQ(Slot(1, 1).getBlock()->gameObject().localScale.x, 1.2f);

    Tap(OnScreen({3, 2}));  // Far: the mark moves.
    EXPECT_EQ(Input().lastSelectedBlock(), Slot(3, 2).getBlock());
    EXPECT_EQ(Slot(1, 1).getBlock()->gameObject().localScale.x, 1);
    Tap(OnScreen({3, 2}));  // The same block again: still marked, nothing swaps.
    EXPECT_EQ(Input().lastSelectedBlock(), Slot(3, 2).getBlock());
    EXPECT_TRUE(TurnCompleteController::IS_TURN_COMPLETE);

    Tap(OnScreen({1, 1}));
    // The neighbour is pressed: the first block keeps its mark until the release swaps.
    rt::Input::Current().PressPointer(OnScreen({0, 1}));
    RunFrames(2);
    EXPECT_EQ(Input().lastSelectedBlock(), Slot(1, 1).getBlock());
    EXPECT_TRUE(TurnCompleteController::IS_TURN_COMPLETE);
    rt::Input::Current().ReleasePointer();
    RunFrames(2);
    EXPECT_FALSE(TurnCompleteController::IS_TURN_COMPLETE);
    Settle();
    // This swap matches and costs a move, leaving 98, against the 99 that remain after a swap that
    // slides back.
    EXPECT_EQ(Moves(), 98);
}

// The first entry stays when a second press is released away from every neighbour, so a later
// tap beside the first block swaps with it, though the mark moved on.
TEST_F(InputControllerTest, ASelectionKeepsItsFirstBlockAfterAReleaseElsewhere) {
    Start(kBoard);
    Tap(OnScreen({1, 1}));
    rt::Input::Current().PressPointer(OnScreen({1, 2}));
    rt::Input::Current().MovePointer(OnScreen({1, 2}, {0, 3}));  // Above the board.
    rt::Input::Current().ReleasePointer();
    RunFrames(4);
    ASSERT_EQ(Input().selection().size(), 2u);
    EXPECT_TRUE(TurnCompleteController::IS_TURN_COMPLETE);

    // This cell lies beside the first block but only diagonally to the last one pressed, so a swap
    // can come from the first entry alone.
    Tap(OnScreen({2, 1}));
    EXPECT_FALSE(TurnCompleteController::IS_TURN_COMPLETE);
    EXPECT_EQ(Slot(2, 1).code(), "b2");  // The first block, not the last pressed, moved.
    Settle();
}

TEST_F(InputControllerTest, NothingIsTakenWhileAPopupIsOpen) {
    Start(kBoard);
    Manager().BtnPause();
    ASSERT_TRUE(Popup());
    // Without the popup this drag would be a valid, matching swap, so an empty selection can be
    // put down to the popup.
    rt::Input::Current().PressPointer(OnScreen({1, 1}));
    rt::Input::Current().MovePointer(OnScreen({0, 1}));
    rt::Input::Current().ReleasePointer();
    RunFrames(4);
    EXPECT_TRUE(Input().selection().empty());
    EXPECT_TRUE(TurnCompleteController::IS_TURN_COMPLETE);
}

TEST_F(InputControllerTest, ASwapBackGivesTheTurnBackAfterItsSlideAndRestartsTheHint) {
    Start(kBoard);
    LevelPlayer& player = *player_;
    // Throws away the steps recorded while the level started, so that the later check sees those
    // of this swap alone.
    player.TakeSteps();
    // Game time runs 1.3 times as fast as the clock, so 0.4 s of sliding takes 0.4 / 1.3 * 60,
    // about 18.5 frames.
    const std::int64_t start = runtime().clock().frameCount();
    EXPECT_TRUE(player.Play({{0, 0}, {0, 1}}));
    EXPECT_EQ(player.TakeSteps(), "MATCHING");
    EXPECT_EQ(Moves(), 99);
    // Two slides of 0.2 s of game time, after the two frames the drag takes.
    EXPECT_NEAR(static_cast<double>(runtime().clock().frameCount() - start - 2), 2 * 0.2 / 1.3 * 60,
                2);
    EXPECT_TRUE(Manager().getController<HintController>()->isRunning());
}

TEST_F(InputControllerTest, OnlyBlocksThatCanMoveArePicked) {
    // The upper line is row 1. A block held by oro1 and an ot cannot be picked, while a special
    // and a plain block can. A null slot is answered with false, so a caller need not check for
    // one first.
    Build(R"(
        b1+oro1 R0_b2 ot1
        b1      b2    b3)");
    const struct {
        Coordi cell;
        bool selectable;
    } cases[] = {{{0, 1}, false}, {{1, 1}, true}, {{2, 1}, false}, {{0, 0}, true}};
    for (const auto& [cell, selectable] : cases) {
        EXPECT_EQ(InputController::IsSelectableTile(&Slot(cell.col, cell.row)), selectable)
            << cell.col << "_" << cell.row;
    }
    EXPECT_FALSE(InputController::IsSelectableTile(nullptr));
}

}  // namespace
}  // namespace lark::test
