/*
 * Follows a TNT through its two blasts: the first hits the eight cells around it and leaves it
 * waiting in the SUPER state, the second goes off where it lies once the board has settled and
 * sends it back to the pool. While it waits it has an effect playing and an entry on the list in
 * DropController, and both must go when it leaves by any way. RunSeconds shows the first blast;
 * Settle lets blocks fall and brings on the second.
 */
#include "blocks/specials/BlockTNT.h"

#include "blocks/effects/EffectFactory.h"
#include "board/flow/DropController.h"
#include "board/pieces/BlockFactory.h"
#include "runtime/audio/Audio.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

class BlockTNTTest : public BoardTest {
protected:
    static BlockTNT& TntAt(int col, int row) { return dynamic_cast<BlockTNT&>(BlockAt(col, row)); }
    static bool HasDropLock() { return DropController::Instance()->HasDropLock(); }
};

// The TNT is at 1_1 with its ring of eight complete, and column 3 lies just out of reach. No two
// neighbours share a colour.
constexpr const char* kSquare = R"(
    b1 b2 b1 b2
    b2 T_b3 b2 b1
    b1 b2 b1 b2)";

TEST_F(BlockTNTTest, FirstBlastLocksTheEightAtOnceAndHitsThemAfterNineTenths) {
    Build(kSquare);
    Slot(1, 1).OnMatching();
    EXPECT_THAT(rt::Audio::Current().history(), testing::ElementsAre("qz_sfx_in_tnt_shoot"));
    // The TNT's own cell and three corners of the ring stand for the nine that are locked.
    for (const Coordi cell : {Coordi{0, 0}, {1, 1}, {2, 2}, {0, 2}}) {
        EXPECT_FALSE(Slot(cell.col, cell.row).IsOpen());
    }
    EXPECT_TRUE(Slot(3, 1).IsOpen());
    // The locks end before the hits.
    RunSeconds(0.75f);
    EXPECT_TRUE(Slot(0, 0).IsOpen());
    EXPECT_BOARD(kSquare);
    // This brings the time to 0.95 s, just past the hits at 0.9 s; the look before was at 0.75 s,
    // with the locks gone and the blocks still whole.
    RunSeconds(0.2f);
    EXPECT_BOARD("x x x b2 \n x T_b3 x b1 \n x x x b2");
    EXPECT_EQ(TntAt(1, 1).currentState, BLOCK_STATE::SUPER);
    EXPECT_FALSE(TntAt(1, 1).IsMatchingBlock());
}

// From the corner, five of the eight cells are off the board and only 0_1, 1_0 and 1_1 are hit.
TEST_F(BlockTNTTest, AtTheEdgeItHitsOnlyWhatLiesOnTheBoard) {
    Build("b1 b2 b1\n T_b3 b2 b1");
    Slot(0, 0).OnMatching();
    RunSeconds(1);
    EXPECT_BOARD(". . b1\n T_b3 . b1");
}

TEST_F(BlockTNTTest, WaitsDeafToHitsAndBlastsAgainWhereItLiesOnceSettled) {
    Build(R"(
        b1 b2 b1
        b2 b1 b2
        ot3 T_b3 ot3
        b1 . b1)");
    BlockTNT& tnt = TntAt(1, 1);
    tnt.Run();
    RunSeconds(1);
    // The wood also takes the wind of the blocks that break next to it.
    EXPECT_BOARD("b1 b2 b1 \n . . . \n ot1 T_b3 ot1 \n . . .");
    // Neither a hit nor a match may start the second blast early, because it has to wait for the
    // fall.
    tnt.OnDamageBy(nullptr);
    Slot(1, 1).OnMatching();
    EXPECT_EQ(tnt.currentState, BLOCK_STATE::SUPER);

    // It falls into the gap below and blasts around it there, so the wood goes, and the blocks
    // above come down behind it.
    Settle();
    EXPECT_THAT(rt::Audio::Current().history(), testing::Contains("qz_sfx_in_tnt_shoot_2"));
    EXPECT_TRUE(tnt.IsReturnedPool);
    // The b2 of the top row follows the TNT down its column into reach of the blast, which leaves
    // the gap in the middle.
    EXPECT_BOARD("b1 . b1");
    EXPECT_FALSE(HasDropLock());
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
}

TEST_F(BlockTNTTest, CoveredTntGivesTheMatchToItsCover) {
    Build("b1 T_b3+oro2 b1");
    Slot(1, 0).OnMatching();
    RunSeconds(1);
    EXPECT_BOARD("b1 T_b3+oro1 b1");
    EXPECT_EQ(TntAt(1, 0).currentState, BLOCK_STATE::IDLE);
}

TEST_F(BlockTNTTest, FiredAgainByAUfoItKeepsOneWaitingEffectAndOneEntryOnTheList) {
    Build(kSquare);
    BlockTNT& tnt = TntAt(1, 1);
    tnt.Run();
    RunSeconds(1);
    tnt.OnAttackFromWild();
    EXPECT_EQ(tnt.currentState, BLOCK_STATE::SUPER);
    Settle();
    EXPECT_TRUE(tnt.IsReturnedPool);
    // Time for leftovers to show: a second waiting effect would outlive the TNT and still count as
    // remaining.
    RunSeconds(1);
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
    EXPECT_FALSE(HasDropLock());
}

TEST_F(BlockTNTTest, WaitingTntThatLeavesAnotherWayTakesItsEffectAndListEntryWithIt) {
    Build(kSquare);
    BlockTNT& tnt = TntAt(1, 1);
    tnt.Run();
    RunSeconds(1);
    Slot(1, 1).DestroyBlock();
    RunSeconds(1);
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
    Settle();  // Would blast the pooled TNT if it were still listed.
    EXPECT_TRUE(tnt.IsReturnedPool);
    EXPECT_BOARD(". . . b2 \n . . . b1 \n . . . b2");
}

TEST_F(BlockTNTTest, ReusedWhileItsBlastIsOnTheWayTheOldBlastHitsAsBeforeAndLeavesTheNewOneAlone) {
    Build(R"(
        b1 b2 b1 . .
        b2 T_b3 b2 . b1
        b1 b2 b1 . .)");
    BlockTNT& tnt = TntAt(1, 1);
    tnt.Run();
    // The TNT leaves before its hits land. The new one goes to 3_1, outside the old ring, and b1
    // beside it would break if the old timers made it blast.
    Slot(1, 1).DestroyBlock();
    auto& again = dynamic_cast<BlockTNT&>(BlockFactory::Instance()->GetBlock("T_b5"));
    ASSERT_EQ(&again, &tnt);
    Slot(3, 1).AddBlock(again);
    RunSeconds(1);
    EXPECT_BOARD(". . . . . \n . . . T_b5 b1 \n . . . . .");
    EXPECT_EQ(again.currentState, BLOCK_STATE::IDLE);
    EXPECT_EQ(again.diggingState(), TNT_DIGGING_STATE::IDLE);
}

TEST_F(BlockTNTTest, ForcedSecondBlastOnAnIdleTntOnlyTakesItOffTheList) {
    Build(kSquare);
    BlockTNT& tnt = TntAt(1, 1);
    // Listed by hand, since this TNT has had no first blast to put it there. The forced call has
    // to drop the entry, or Settle could come back to it.
    DropController::Instance()->AddDiggingTNT(&tnt);
    tnt.ForceBoomWhenSuper();
    RunSeconds(1);
    EXPECT_BOARD(kSquare);
    Settle();
    EXPECT_BOARD(kSquare);
}

}  // namespace
}  // namespace lark::test
