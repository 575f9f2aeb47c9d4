/*
 * Checks how blocks fall, slide, bounce and stop on small boards built from text pictures. The
 * last line of a picture is row 0, and one row is one unit of height. Tests of a fall in progress
 * call Build, StartDrop and then Step or StepsUntil, while those that care about the outcome call
 * Settle and compare pictures. A few call CheckDrop and MoveDrop by hand, CheckDrop first since it
 * picks the slot that MoveDrop heads for. Speeds are positive downwards and grow by 0.6 a step
 * from rest, which is where many of the expected numbers come from.
 */
#include "board/drop/BlockDropper.h"

#include <algorithm>

#include "board/matching/BlockEventType.h"
#include "board/model/MapDataManager.h"
#include "board/pieces/BlockFactory.h"
#include "framework/core/TimeManager.h"
#include "runtime/audio/Audio.h"
#include "tests/support/BoardTest.h"
#include "tests/support/CountingRandom.h"
#include "tests/support/SpyKinds.h"

namespace lark::test {
namespace {

using enum BLOCK_DROP_STATE;

class BlockDropperTest : public BoardTest {
protected:
    static rt::Vec3 Position(const Block& block) { return block.gameObject().localPosition; }

    static int StepsUntil(const Block& block, BLOCK_DROP_STATE state) {
        return StepUntil([&] { return block.currentDropState() == state; });
    }

    // The only block of a column, that many empty slots up, with the drop step open.
    Block& DropFrom(int height) {
        // Pictures are written from the top, so each added line is an empty slot beneath the
        // block: height 2 gives "b1\n.\n." and a block at row 2. Height 0 leaves the block at
        // rest.
        std::string picture = "b1";
        for (int i = 0; i < height; ++i) picture += "\n.";
        Build(picture);
        StartDrop();
        return BlockAt(0, height);
    }
};

// The second cell costs five steps more, not fourteen, because the block keeps its speed through
// the slot between.
TEST_F(BlockDropperTest, OneCellTakesFourteenStepsAndTwoTakeNineteen) {
    EXPECT_EQ(StepsUntil(DropFrom(1), DROP_END), 14);
    EXPECT_EQ(StepsUntil(DropFrom(2), DROP_END), 19);
}

// Slots change hands in the first step although the blocks are still drawn high up. The expected
// picture is therefore already the final one, with the empty rows on top left out.
TEST_F(BlockDropperTest, AColumnTakesItsNewSlotsAtOnceAndFallsAsATrain) {
    Build("b3 \n b2 \n b1 \n . \n .");
    StartDrop();
    Step();
    EXPECT_BOARD("b3 \n b2 \n b1");

    StepsUntil(BlockAt(0, 0), DROP_END);
    // The loop runs at the very step in which the lowest block lands, so all three must have kept
    // one cell apart on the way down.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(BlockAt(0, row).currentDropState(), DROP_END);
        EXPECT_EQ(Position(BlockAt(0, row)).y, row);
    }
}

TEST_F(BlockDropperTest, AFasterBlockRidesOnTheOneBelowWithoutSlowingDown) {
    Build("b2 \n b1 \n . \n . \n .");
    const Block& lower = BlockAt(0, 3);
    const Block& upper = BlockAt(0, 4);
    // Starting at 10 and gaining 0.6 a step, the upper block should be near 14.8 after eight
    // steps. A speed cut to that of the lower block, which starts from rest, would fail the check
    // for 14, while the gap shows that it still does not pass through.
    upper.dropper->velocity = 10;
    StartDrop();
    Step(8);
    EXPECT_NEAR(Position(upper).y - Position(lower).y, 0.9747f, 1e-4f);
    EXPECT_GT(upper.velocity(), 14);
}

// The lower block is frozen at 0.3 as if in mid-bounce, and only the upper one is moved, by hand.
// Fourteen moves are what one free cell takes, so the bounce below has cost it no step.
TEST_F(BlockDropperTest, ABouncingBlockDoesNotHoldUpTheOneAbove) {
    Build("b2 \n . \n b1");
    BlockAt(0, 0).ChangeDropState(DROP_END);
    BlockAt(0, 0).gameObject().localPosition.y = 0.3f;
    BlockDropper& upper = *BlockAt(0, 2).dropper;
    upper.CheckDrop();
    for (int step = 0; step < 14; ++step) upper.MoveDrop();
    EXPECT_EQ(upper.currentDropState, DROP_END);
}

TEST_F(BlockDropperTest, ALandingAtFullSpeedBouncesSevenTimesAndAsksForAMatchAtEveryStep) {
    const Block& block = DropFrom(8);
    int checks = 0;
    Slot(0, 0).AddEventListener(BLOCK_EVENT_TYPE::COMBO_CHECK_ON_DROP_ARRIVE,
                                {this, [&](std::string_view, TileSlot&) { ++checks; }});
    StepsUntil(block, DROP_END);
    // The sign has turned: a negative speed carries the block upwards into its first bounce.
    EXPECT_FLOAT_EQ(block.velocity(), -3.4f);

    int steps = 0, touchDowns = 0;
    // The step that ends the bounce is counted too. A touch-down is recognised by an exact 0, so
    // the bounce has to put the block precisely on its slot and not below it.
    for (; block.currentDropState() == DROP_END; ++steps) {
        Step();
        ASSERT_GE(Position(block).y, 0);
        touchDowns += Position(block).y == 0;
    }
    EXPECT_EQ(touchDowns, 7);
    EXPECT_EQ(steps, 35);
    EXPECT_EQ(checks, steps);
    EXPECT_EQ(block.velocity(), 0);
    // One entry for seven touch-downs: the sound belongs to the landing and not to each bounce.
    EXPECT_THAT(rt::Audio::Current().history(), testing::ElementsAre("qz_sfx_in_block_drop"));
}

TEST_F(BlockDropperTest, ACoverThatHandlesTheLandingEndsTheBounce) {
    struct SoftCover : BlockCover {
        void DoDropStartPerform() override { spy::Record(code(), "start"); }
        bool DoDropEndPerform() override { return true; }
    };
    Block& block = DropFrom(1);
    // The kind is replaced before GetBlock, so that the cover made for the slot is a SoftCover.
    // Its true from DoDropEndPerform takes the block to IDLE in one step instead of a series of
    // bounces.
    spy::Replace<SoftCover>("obu");
    Slot(0, 1).AddBlockCover(BlockFactory::Instance()->GetBlock("obu"));

    StepsUntil(block, DROP_END);
    EXPECT_EQ(StepsUntil(block, IDLE), 1);
    EXPECT_EQ(spy::TakeCalls(), "obu start");
}

TEST_F(BlockDropperTest, ABlockMayBeRemovedOrUnlinkedByItsOwnLanding) {
    // Both ways of taking a block off its slot are run from inside the landing event, while the
    // dropper is still busy with that block. Afterwards the block has no slot, and CheckDrop must
    // say no instead of reaching for one.
    for (const auto remove : {&TileSlot::DestroyBlock, &TileSlot::disconnectBlock}) {
        Block& block = DropFrom(1);
        Slot(0, 0).AddEventListener(BLOCK_EVENT_TYPE::COMBO_CHECK_ON_DROP_ARRIVE,
                                    {this, [&](std::string_view, TileSlot& slot) {
                                         block.ChangeState(BLOCK_STATE::ON_ATTACK);
                                         (slot.*remove)();
                                     }});
        Settle();
        EXPECT_BOARD(".");
        EXPECT_FALSE(block.dropper->CheckDrop());
    }
}

TEST_F(BlockDropperTest, FallsOnAtItsSpeedWhenTheBlockBelowHasGoneMeanwhile) {
    Build("b1 \n . \n . \n ot");
    const Block& block = BlockAt(0, 3);
    StartDrop();
    Step(5);
    Slot(0, 0).DestroyBlock();
    // The obstacle first limits the fall to row 1, and row 0 becomes the target once it is free.
    // Two cells from rest take 19 steps, and 19 x 0.6 = 11.4, so a speed above 11 means that the
    // block went through row 1 without landing.
    StepUntil([&] { return block.row == 0; });
    EXPECT_EQ(block.currentDropState(), DROP);
    EXPECT_GT(block.velocity(), 11);
}

TEST_F(BlockDropperTest, FallsOnAfterItsBounceWhenTheBlockBelowHasGoneMeanwhile) {
    Build("b1 \n . \n ot");
    StartDrop();
    // Unlike the test above, the gap opens when the block has already landed, so the new fall has
    // to wait for the bounce to end.
    StepsUntil(BlockAt(0, 2), DROP_END);
    Slot(0, 0).DestroyBlock();
    Settle();
    EXPECT_BOARD("b1");
}

TEST_F(BlockDropperTest, ACoverThatCannotFallLetsABlockEndItsFallButStartNoOther) {
    // Held in the air, the block would keep the drop from ending for ever.
    Block& block = DropFrom(4);
    Step(10);
    // The block took slot (0, 0) at the start of its fall, so the cover arrives on a slot whose
    // block is still in the air. It must come down exactly there, whereas a block covered at rest
    // must not set off at all.
    Slot(0, 0).AddBlockCover(BlockFactory::Instance()->GetBlock("oro1"));
    Settle();
    EXPECT_EQ(Position(block), Slot(0, 0).gameObject().localPosition);

    Build("b1+oro1 \n .");
    Settle();
    EXPECT_BOARD("b1+oro1 \n .");
}

TEST_F(BlockDropperTest, ASlideStopsBeforeALockInItsOwnDirection) {
    Build("b1 # \n b2 .");
    const Block& block = BlockAt(0, 1);
    // Driven by hand so that the lock falls between the choice of the slot and the first move
    // towards it.
    ASSERT_TRUE(block.dropper->CheckDrop());
    Slot(1, 0).Lock();
    block.dropper->MoveDrop();
    EXPECT_EQ(block.currentDropState(), BREAK_OWNER);
}

TEST_F(BlockDropperTest, StopsAboveASlotThatLocksInItsWayAndGoesOnFromRest) {
    const Block& block = DropFrom(6);
    Step(5);
    Slot(0, 2).Lock();
    StepsUntil(block, BREAK_OWNER);
    // Thirty further steps show that the stop holds. Row 2 is locked, so the block waits at height
    // 3, in the slot above.
    Step(30);
    EXPECT_EQ(Position(block).x, 0);
    EXPECT_NEAR(Position(block).y, 3, 1e-3f);

    Slot(0, 2).UnLock();
    Step();
    EXPECT_EQ(block.currentDropState(), DROP);
    // 0.6 is the gain of a single step, so the speed from before the stop is gone.
    EXPECT_FLOAT_EQ(block.velocity(), 0.6f);
    Settle();
    EXPECT_BOARD("b1");
}

TEST_F(BlockDropperTest, WhereBlocksComeToRest) {
    // In these pictures # is a hole, | a pipe, v a spawner over its column, + adds a cover, and ?
    // stands for whatever colour comes. Take "under a hole": b1 cannot fall onto b2, but the hole
    // above the right column means nothing can come down there, so b1 slides into it. In "not into
    // an open column" the hole is missing and b1 stays.
    const struct {
        const char* rule;
        const char* before;
        const char* after;
    } cases[] = {
        {"through pipes", "b2 \n b1 \n | \n | \n .", "b2 \n | \n | \n b1"},
        {"not through holes", "b1 \n # \n .", "b1 \n # \n ."},
        {"held by a cover", "b2 \n b1+oro1 \n .", "b2 \n b1+oro1 \n ."},
        {"not into an open column", "b1 . \n b2 .", "b1 . \n b2 ."},
        {"under a hole", "b1 # \n b2 .", ". # \n b2 b1"},
        {"under an obstacle", "ot1 b1 \n . b2", "ot1 . \n b1 b2"},
        {"out of a closed column", "# . \n b1 . \n b2 .", "# . \n . . \n b2 b1"},
        {"not ahead of a block that is coming down", ". b3 \n # . \n b1 . \n b2 .",
         "# . \n b1 . \n b2 b3"},
        {"under a high obstacle", "# ot1 \n b1 . \n b2 .", "# ot1 \n . . \n b2 b1"},
        {"not into a slot that a spawner feeds", "b1 # \n - v \n b2 .", "b1 # \n b2 ?"},
        // Slides are tried from the top row down: the upper block takes the side column first,
        // and the lower one then waits for it.
        {"the top row first", "# . \n b1 . \n b2 . \n b4 .", "# . \n . . \n b2 . \n b4 b1"},
    };
    for (const auto& [rule, before, after] : cases) {
        SCOPED_TRACE(rule);
        Build(before);
        Settle();
        EXPECT_BOARD(after);
    }
}

TEST_F(BlockDropperTest, DoesNotSlideIntoAColumnThatASpawnerOrABlockWillFill) {
    // The check is asked before any step, while the right column is still empty below, so the
    // refusal can only come from what waits above it.
    for (const char* picture : {"- v \n # . \n b1 . \n b2 .", "# b3 \n b1 . \n b2 ."}) {
        Build(picture);
        EXPECT_FALSE(BlockAt(0, 1).dropper->RightSideDropCheck()) << picture;
    }
}

TEST_F(BlockDropperTest, DoesNotSlideIntoAnOpenColumnUntilItsBlocksHavePassed) {
    Build("# . \n b1 . \n b2 . \n b3 b4");
    BlockDropper& dropper = *BlockAt(0, 2).dropper;
    float& passingY = BlockAt(1, 0).gameObject().localPosition.y;
    // b4 owns slot (1, 0) but is placed as if still coming down. At height 1 it is level with the
    // slot that the slide wants, (1, 1), and blocks it; at 0.9 it has passed far enough.
    passingY = 1;
    EXPECT_FALSE(dropper.RightSideDropCheck());
    passingY = 0.9f;
    EXPECT_TRUE(dropper.RightSideDropCheck());
}

TEST_F(BlockDropperTest, SlidesAtFortyFiveDegreesAndBelowFullSpeed) {
    Build("b1 # \n b2 .");
    const Block& block = BlockAt(0, 1);
    // One step would make this 11.8 + 0.6 = 12.4, but a slide is held at 11.9. The sum of x and y
    // staying 1 is the straight line from (0, 1) to (1, 0).
    block.dropper->velocity = 11.8f;
    StartDrop();
    for (Step(); block.currentDropState() == DROP; Step()) {
        EXPECT_EQ(block.drop_direction(), BLOCK_DROP_DIRECTION::RIGHT);
        EXPECT_NEAR(Position(block).x + Position(block).y, 1, 1e-5f);
        EXPECT_FLOAT_EQ(block.velocity(), 11.9f);
    }
    EXPECT_EQ(Position(block), (rt::Vec3{1, 0, 0}));
}

TEST_F(BlockDropperTest, ASlideGivesWayToABlockStillPassingBelow) {
    for (const int col : {0, 1}) {
        Build(col == 0 ? "b1 # \n b2 . \n b3 b4" : "# b1 \n . b2 \n b4 b3");
        Block& passing = BlockAt(col, 0);
        const Block& block = BlockAt(col, 2);
        const rt::Vec3 start = Position(block);
        // An untimed pause hangs the lower block at 1.2, in the way of the slide, until
        // DropReStart. The second picture mirrors the first, so both slide directions are covered.
        passing.DropPause();
        passing.gameObject().localPosition.y = 1.2f;
        StartDrop();
        Step(30);
        EXPECT_EQ(Position(block), start);

        passing.dropper->SetPositionByCoordi(col, 0);
        passing.DropReStart();
        Settle();
        EXPECT_EQ(&BlockAt(1 - col, 1), &block);
    }
}

TEST_F(BlockDropperTest, ChanceDecidesBetweenTwoSlides) {
    for (const auto& [draw, col] : {std::pair{0, 0}, std::pair{1, 2}}) {
        Build("# b1 # \n . ot .");
        // Installed after Build, so that laying the board uses up none of its draws. Draw 0 sends
        // the block left and draw 1 right.
        CountingRandom::Install(draw);
        Settle();
        EXPECT_EQ(Slot(col, 0).code(), "b1");
    }
}

TEST_F(BlockDropperTest, AFlamingoStopsOnWaterForGoodButOnlyWhenItIsToBeBroughtDown) {
    LevelData level = LevelFromPicture(R"(brf   #  b1
                                          .@tw  #  .@tw
                                          .     .  .)");
    Build(level);
    Settle();
    EXPECT_BOARD(". # . \n .@tw # .@tw \n brf . b1");

    // The same level again with only the mode changed: the flamingo now stops on the water, while
    // b1 still falls through it.
    level.game_mode = GameDefine::BRING_DOWN_MODE;
    Build(level);
    Settle();
    EXPECT_BOARD(". # . \n brf@tw # .@tw \n . . b1");

    // The next flamingo is the same object, out of the pool again.
    Slot(0, 1).DestroyBlock();
    // It is put in the top slot. Had the earlier stop stuck to the object, it would stay there
    // instead of falling to the water at row 1.
    Slot(0, 2).AddBlock(BlockFactory::Instance()->GetBlock("brf"));
    Settle();
    EXPECT_EQ(Slot(0, 1).code(), "brf");
}

TEST_F(BlockDropperTest, ABoomerangsTargetHangsUntilReleasedAndThenFallsFromRest) {
    Block& block = DropFrom(4);
    Step(10);
    const rt::Vec3 held = Position(block);
    block.SetWasBooTargeted(true);
    Step(20);
    EXPECT_EQ(Position(block), held);
    // Ten steps of 0.6 are remembered as 6, yet the release below starts from 0.6, so the
    // remembered speed is not taken up again.
    EXPECT_FLOAT_EQ(block.dropper->lastVelocity, 6);

    block.SetWasBooTargeted(false);
    Step();
    EXPECT_FLOAT_EQ(block.velocity(), 0.6f);
    Settle();
}

TEST_F(BlockDropperTest, ABlockPausedAtRestFallsIntoTheGapThatOpenedMeanwhile) {
    Build("b2 \n b1 \n ot");
    // The pause begins while the block has nowhere to go, and the gap opens during it. When it
    // runs out, the block must look for a way down again, with b2 following.
    BlockAt(0, 1).DropPause(0.3f);
    Slot(0, 0).DestroyBlock();
    Settle();
    EXPECT_BOARD("b2 \n b1");
}

TEST_F(BlockDropperTest, ATimedPauseIsOnlyEverExtendedAndCannotBeCutShort) {
    Block& block = DropFrom(4);
    Step(5);
    // The longest pause decides. Added up they would last 0.7 seconds, and the last one or
    // DropReStart would end the wait early, but the block moves on after about 0.5.
    block.DropPause(0.15f);
    block.DropPause(0.45f);
    block.DropPause(0.1f);
    block.DropReStart();
    EXPECT_NEAR(StepsUntil(block, DROP) * runtime().clock().fixedDeltaTime, 0.5, 0.03);
    EXPECT_FALSE(TimeManager::Contain(std::to_string(block.dropper->id())));
}

TEST_F(BlockDropperTest, AReusedBlockIsNotHeldOrReleasedByItsFormerPause) {
    Block& block = DropFrom(0);
    block.DropPause(0.3f);
    Slot(0, 0).DestroyBlock();
    Slot(0, 0).AddBlock(BlockFactory::Instance()->GetBlock("b2"));
    ASSERT_EQ(&BlockAt(0, 0), &block);

    // The 0.3 second pause was given to the object in its former life. It must not make
    // DropReStart refuse, as a running timed pause would, nor may its timer end the second,
    // untimed pause during the following second.
    block.DropPause();
    block.DropReStart();
    EXPECT_EQ(block.currentDropState(), DROP);
    block.DropPause();
    RunSeconds(1);
    EXPECT_EQ(block.currentDropState(), PAUSE);
}

// Holes, obstacles, pipes and locks at random, so that falls, slides and stops cross each other.
TEST_F(BlockDropperTest, AnyBoardComesToRestWithNoBlockOverAGap) {
    // Repeats are weights: out of twelve words, a third are random colours, a third empty slots,
    // and the four others come up once in twelve each.
    const char* const words[] = {"#", "ot", "|", "b1+oro1", "?", "?", "?", "?", ".", ".", ".", "."};
    for (int seed = 1; seed <= 12; ++seed) {
        rt::SeededRandom random(seed);
        std::string picture = "v v - v v v - v v \n . . . . . . . . .";
        for (int cell = 0; cell < 8 * 9; ++cell) {
            picture += cell % 9 ? " " : "\n";
            picture += words[random.Range(0, static_cast<int>(std::size(words)))];
        }
        SCOPED_TRACE(picture);
        Build(picture);
        StartDrop();
        // Each hit locks a slot for a while and removes its block in mid-fall. The slot may just
        // as well be empty, a hole or a pipe, and the calls have to cope with that.
        for (int hits = 0; hits < 20; ++hits) {
            Step(random.Range(1, 6));
            const int col = random.Range(0, 9);
            TileSlot& slot = Slot(col, random.Range(0, 9));
            slot.LockByTime(0.3f);
            slot.DestroyBlock();
        }
        Settle();
        // CheckDrop is true when a block can still fall or slide, so one true after Settle means
        // that the board came to rest too early.
        for (const TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
            const Block* block = slot->getBlock();
            EXPECT_FALSE(block && block->IsDropEnableBlock() && block->dropper->CheckDrop());
        }
    }
}

}  // namespace
}  // namespace lark::test
