/*
 * Fires rockets on small boards drawn as text and checks which slots their rays hit, when, and
 * what stays behind. A test builds a picture, sets a rocket off by a match, a hit or a direct Run,
 * lets game time pass and compares the board with a second picture. The drop lock, effects and
 * score live in shared instances, so several tests end by checking that the lock is free. The last
 * line of a picture is row 0, and columns count from 0 at the left. R0 fires along the column, R1
 * along the row.
 */
#include "blocks/specials/BlockRocket.h"

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "board/flow/DropController.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/ScoreController.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/World.h"
#include "runtime/render/Sprite.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

class BlockRocketTest : public BoardTest {
protected:
    // The cast is to a reference, so a picture with another kind of block in that cell throws
    // instead of giving null.
    static BlockRocket& RocketAt(int col, int row) {
        return dynamic_cast<BlockRocket&>(BlockAt(col, row));
    }
    static BlockRocket& NewRocket(std::string_view code) {
        return dynamic_cast<BlockRocket&>(BlockFactory::Instance()->GetBlock(code));
    }
    static bool HasDropLock() { return DropController::Instance()->HasDropLock(); }

    // Rays take a tenth of a second per slot, so two seconds outlast them on these small boards,
    // even when a hit rocket sends out its own.
    void FireAndWait(int col, int row) {
        Slot(col, row).OnMatching();
        RunSeconds(2);
    }
};

TEST_F(BlockRocketTest, RayLocksItsSlotsAtOnceAndHitsOneEveryTenthOfASecond) {
    Build("b1 \n b2 \n b1 \n b2 \n b1 \n b2 \n b1 \n b2 \n R0_b3");
    runtime().clock().timeScale = 1;
    Slot(0, 0).OnMatching();
    EXPECT_TRUE(Slot(0, 0).IsEmpty());
    for (int row = 0; row <= 8; ++row) EXPECT_FALSE(Slot(0, row).IsOpen()) << row;
    EXPECT_THAT(rt::Audio::Current().history(), testing::ElementsAre("qz_sfx_in_rocket_shoot"));

    std::vector<int> hitFrames;
    // Row 0 is the rocket's, so the next row to watch is the number of hits so far plus one. If a
    // ray stops short, the frame limit ends the loop and the list comes out too short for the
    // check below.
    for (int frame = 1; hitFrames.size() < 8 && frame < 100; ++frame) {
        RunFrames(1);
        if (Slot(0, static_cast<int>(hitFrames.size()) + 1).IsEmpty()) hitFrames.push_back(frame);
    }
    // After the first frame the hits fall on multiples of six, a tenth of a second at sixty
    // frames: the last of the eight is at 7 * 6 = 42.
    EXPECT_THAT(hitFrames, testing::ElementsAre(1, 6, 12, 18, 24, 30, 36, 42));
    EXPECT_EQ(ScoreController::Instance()->Score(), 8 * 20);

    RunSeconds(0.25f);
    // The top block went at frame 42, but the lock on its slot outlives the hit by more than this
    // quarter of a second.
    EXPECT_FALSE(Slot(0, 8).IsOpen());
    RunSeconds(0.2f);
    EXPECT_BOARD(".");
}

TEST_F(BlockRocketTest, HoldsADropLockUntilItsEffectHasPlayed) {
    Build("b1 R1_b3");
    RocketAt(1, 0).Run();
    EXPECT_TRUE(HasDropLock());
    RunSeconds(0.1f);
    const rt::GameObject* effect = Slot(1, 0).gameObject().FindChild("FX_Block_RAction");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Get<Effector>()->currentTrigger, "Block_RAction1_b3");

    EXPECT_TRUE(RunUntil([] { return !HasDropLock(); }));
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
}

// The left ray crosses the wall and the hole, takes one layer off the covered cushion and goes on
// to break b1. The right ray hits the wood, then ends at the bare cushion, so slot 7 behind it is
// not even locked at the launch.
TEST_F(BlockRocketTest, RaysPassEverythingButAnUncoveredCushion) {
    Build("b1 ocu2+oro4 # | R1_b3 ot2 ocu2 b2");
    RocketAt(4, 0).Run();
    EXPECT_TRUE(Slot(7, 0).IsOpen());
    RunSeconds(2);
    EXPECT_BOARD(". ocu2+oro3 # | . ot1 ocu1 b2");
}

TEST_F(BlockRocketTest, SetsOffOtherRocketsUnlessTheyAreCoveredOrSuper) {
    Build(R"(
        b1    b1    b1         b1
        R1_b3 R0_b2 R0_b2+oro4 R0_b2)");
    BlockRocket& waiting = RocketAt(3, 0);
    waiting.ChangeState(BLOCK_STATE::SUPER);
    FireAndWait(0, 0);
    // The ray has already brought the cover from oro4 to oro3; this match brings it to oro2, and
    // the rocket beneath still stays.
    Slot(2, 0).OnMatching();
    EXPECT_BOARD("b1 . b1 b1 \n . . R0_b2+oro2 R0_b2");

    waiting.OnDamageFromWild(nullptr);
    RunSeconds(2);
    EXPECT_BOARD("b1 . b1 . \n . . R0_b2+oro2 .");
    EXPECT_FALSE(HasDropLock());
}

TEST_F(BlockRocketTest, RocketThatIsInNoSlotFiresOnceAndLeavesTheCellsBlock) {
    Build("ot3 b1 ot3");
    BlockRocket& rocket = NewRocket("R1_b2");
    rocket.Run(1, 0);
    // Had this second call fired too, each wood would end at ot1 instead of ot2.
    rocket.Run(1, 0);
    EXPECT_FALSE(rocket.IsReturnedPool);
    BlockFactory::Instance()->ReturnBlock(rocket);
    RunSeconds(2);
    EXPECT_BOARD("ot2 b1 ot2");
}

TEST_F(BlockRocketTest, RocketReusedWhileItsRaysRunNeitherTurnsTheWindNorEscapesAHit) {
    Build(R"(
        .     . ot2 . b4
        R1_b3 . b1  . .)");
    BlockRocket& rocket = RocketAt(0, 0);
    rocket.Run();
    // The fired rocket is already back in the pool, so the same object comes out again, now as a
    // column rocket in another colour.
    ASSERT_EQ(&NewRocket("R0_b5"), &rocket);
    Slot(4, 0).AddBlock(rocket);

    RunSeconds(0.1f);
    EXPECT_EQ(Slot(0, 0).gameObject().GetInChildren<Effector>()->currentTrigger,
              "Block_RAction1_b3");
    RunSeconds(2);
    // The wood is off the row and loses its layer to the wind of b1 breaking below it, which still
    // follows the first rocket's direction. The ray then reaches the reused rocket at column 4,
    // which fires up its column and breaks b4.
    EXPECT_BOARD(". . ot1 . . \n . . . . .");
    EXPECT_FALSE(HasDropLock());
}

TEST_F(BlockRocketTest, RocketWithoutAColourIsAnErrorButDoesNotHoldTheTurn) {
    Build(". b1");
    Slot(0, 0).AddBlock(NewRocket("R"));
    RocketAt(0, 0).Run();
    RunSeconds(0.1f);
    EXPECT_FALSE(HasDropLock());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Block_RAction0_")));
}

// Wood that survives its hit keeps splash from being laid in its slot, as ot1 in the first case.
// In the second case the right ray spreads to column 5 and column 0 stays dry; in the third, wood
// still stands on the right splash slot, so the left ray spreads instead.
TEST_F(BlockRocketTest, SplashSpreadsFromItsSlotOrBehindTheFirstSplashSlotItMeets) {
    const struct {
        int mode;
        const char* before;
        const char* after;
    } cases[] = {
        {GameDefine::SPLASH_MODE, "b1 b2 R1_b3@tsp b1 ot2 b2", ".@tsp .@tsp .@tsp .@tsp ot1 .@tsp"},
        // Only the first ray that meets one spreads.
        {GameDefine::SPLASH_MODE, "b1 b2@tsp R1_b3 b1 b2@tsp b1", ". .@tsp . . .@tsp .@tsp"},
        {GameDefine::SPLASH_MODE, "b1 b2@tsp R1_b3 b1 ot2@tsp b1", ".@tsp .@tsp . . ot1@tsp ."},
        {GameDefine::COLLECT_MODE, "b1 b2 R1_b3@tsp b1", ". . .@tsp ."},
    };
    for (const auto& [mode, before, after] : cases) {
        SCOPED_TRACE(before);
        LevelData level = LevelFromPicture(before);
        level.game_mode = mode;
        level.goal_data = "tsp_1";
        Build(level);
        FireAndWait(2, 0);
        EXPECT_BOARD(after);
    }
}

TEST_F(BlockRocketTest, RandomDirectionIsEvenAndShowsInThePicture) {
    Build(".");
    int rows = 0;
    for (int i = 0; i < 1000; ++i) {
        BlockRocket& rocket = NewRocket("Rr_b6");
        const bool isRow = rocket.GetDirection() == BLOCK_ROCKET_DIRECTION::ROW;
        ASSERT_EQ(rocket.GetIconSprite().name, isRow ? "R1_b6" : "R0_b6");
        rows += isRow;
        BlockFactory::Instance()->ReturnBlock(rocket);
    }
    // For 1000 even draws the standard deviation is about 16, so a margin of 50 is over three of
    // them and a fair draw rarely fails.
    EXPECT_NEAR(rows, 500, 50);
}

TEST_F(BlockRocketTest, ReadyRocketWaitsUntilAFlamingoTakesItsCell) {
    Build("R1_b2 b1");
    BlockRocket& rocket = RocketAt(0, 0);
    rocket.PlayPlaceReadyEffect();
    EXPECT_TRUE(HasDropLock());
    EXPECT_FALSE(rocket.CheckIsThereFlamingo());

    // This frees the cell without destroying the rocket, which has to stay alive to notice the
    // newcomer and fire from there.
    Slot(0, 0).disconnectBlock();
    Slot(0, 0).AddBlock(BlockFactory::Instance()->GetBlock("brf"));
    EXPECT_TRUE(rocket.CheckIsThereFlamingo());
    RunSeconds(2);
    EXPECT_BOARD("brf .");
    EXPECT_FALSE(HasDropLock());
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
}

}  // namespace
}  // namespace lark::test
