/*
 * Steps BlockDropModule3 by hand to test how one block falls, slides, waits and lands. The tests
 * call OnUpdate themselves rather than letting frames pass, so steps can be counted exactly;
 * frames are run only for the arrival event. Positions are in cells, with column 0 and the bottom
 * row at 0.
 */
#include "board/drop/BlockDropModule3.h"

#include "board/matching/BlockEventType.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using State = BLOCK_DROP_STATE;

class BlockDropModule3Test : public BoardTest {
protected:
    // A fixed step length keeps the step counts and distances below repeatable.
    BlockDropModule3Test() { runtime().clock().fixedDeltaTime = 0.0167f; }

    // Returns the number of steps.
    static int UpdateUntil(BlockDropModule3& module, State state) {
        // At least one step is made even if the module is in the wanted state already. After 500
        // it gives up, so tests that ignore the count check the block's position afterwards.
        int steps = 0;
        do {
            module.OnUpdate();
        } while (++steps < 500 && module.currentDropState != state);
        return steps;
    }
};

TEST_F(BlockDropModule3Test, FallsThroughAPipeBouncesAndReportsItsArrivalOnce) {
    Build("b1 \n | \n .");
    int checks = 0;
    Slot(0, 0).AddEventListener(BLOCK_EVENT_TYPE::COMBO_CHECK_ON_DROP_ARRIVE,
                                {this, [&](std::string_view, TileSlot&) { ++checks; }});
    BlockDropModule3 module(BlockAt(0, 2));

    EXPECT_EQ(UpdateUntil(module, State::DROP_END), 19);
    // Each step adds 0.6 * -0.2 = -0.12, so after 19 steps the velocity is -2.28; falling is
    // negative.
    EXPECT_NEAR(module.velocity, 19 * 0.6f * -0.2f, 1e-4);
    // The arrival event waits for the third frame after the landing. The bounce that follows must
    // not send it again.
    RunFrames(2);
    EXPECT_EQ(checks, 0);
    RunFrames(1);
    EXPECT_EQ(checks, 1);

    EXPECT_LT(UpdateUntil(module, State::IDLE), 30);
    EXPECT_EQ(BlockAt(0, 0).gameObject().localPosition, rt::Vec3{});
    EXPECT_EQ(module.velocity, 0);
    EXPECT_EQ(checks, 1);
}

TEST_F(BlockDropModule3Test, LockInTheWayKeepsItFromFallingAndFromSliding) {
    Build("b1 # \n x .");
    BlockDropModule3 module(BlockAt(0, 1));
    // True does not mean that the block has moved: here it stays where it is and the module is
    // still IDLE.
    EXPECT_TRUE(module.CheckDrop());
    EXPECT_BOARD("b1 # \n x .");
    EXPECT_EQ(module.currentDropState, State::IDLE);
}

TEST_F(BlockDropModule3Test, WaitsInFrontOfASlotThatIsLockedDuringTheFall) {
    Build("b1 \n . \n . \n .");
    // A reference, so y follows the block as it moves.
    const float& y = BlockAt(0, 3).gameObject().localPosition.y;
    BlockDropModule3 module(BlockAt(0, 3));
    module.OnUpdate();
    Slot(0, 1).Lock();
    for (int step = 0; step < 60; ++step) module.OnUpdate();
    // The lock is on row 1, and the block stops before it has even come down to the middle of row
    // 2.
    EXPECT_GT(y, 2);

    Slot(0, 1).UnLock();
    UpdateUntil(module, State::IDLE);
    EXPECT_EQ(y, 0);
}

TEST_F(BlockDropModule3Test, SlidesPastAHoleAndEvenIntoASpawnersColumn) {
    // In both pictures "ot" blocks the way down, and the free slot is diagonally below at (0, 0):
    // first under a hole, then in a column with a spawner on top.
    for (const char* picture : {". . \n # b1 \n . ot", "v - \n . ot \n . b1 \n . ot"}) {
        Build(picture);
        BlockDropModule3 module(BlockAt(1, 1));
        UpdateUntil(module, State::IDLE);
        EXPECT_EQ(BlockAt(0, 0).gameObject().localPosition, rt::Vec3{}) << picture;
    }
}

TEST_F(BlockDropModule3Test, RidesOnTheBlockBelow) {
    Build("b1 \n b2 \n . \n .");
    const float& lowerY = BlockAt(0, 2).gameObject().localPosition.y;
    const float& upperY = BlockAt(0, 3).gameObject().localPosition.y;
    BlockDropModule3 lower(BlockAt(0, 2));
    BlockDropModule3 upper(BlockAt(0, 3));
    upper.velocity = 17;
    // The lower block steps first, so the upper one meets it where it has just moved to. They
    // start one cell apart and end slightly closer, whatever the 17 would have done.
    lower.OnUpdate();
    upper.OnUpdate();
    EXPECT_NEAR(upperY - lowerY, 0.9747f, 1e-3);
}

TEST_F(BlockDropModule3Test, FindsWhatClosesAColumnAndSkipsPipes) {
    Build("ot # ot b1 \n . . b2 | \n . . . .");
    EXPECT_EQ(BlockDropModule3::FindCantDropBlockToUp(0, 0), &Slot(0, 2));
    // A hole closes its column just as the fixed "ot" does in column 0.
    EXPECT_EQ(BlockDropModule3::FindCantDropBlockToUp(1, 0), &Slot(1, 2));
    // "b2" can fall, so the search ends there with nothing and never gets to the "ot" above it.
    EXPECT_EQ(BlockDropModule3::FindCantDropBlockToUp(2, 0), nullptr);

    // The block goes from above the pipe to the slot below it at once, without a single step.
    BlockDropModule3(BlockAt(3, 2)).SkipPipe(Slot(3, 1));
    EXPECT_EQ(BlockAt(3, 0).gameObject().localPosition, (rt::Vec3{3, 0, 0}));
}

}  // namespace
}  // namespace lark::test
