/*
 * Checks a block cover and a hidden goal object on boards written as text, with hits and matches
 * sent straight to the slots.
 */
#include "blocks/tiles/HideTiles.h"
#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/ScoreController.h"
#include "runtime/render/Sprite.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using StandInKindsTest = BoardTest;

TEST_F(StandInKindsTest, CoverFromThePoolDrawsInFrontOfItsBlock) {
    Build("b1+obu");
    Slot(0, 0).OnMatching();
    Slot(0, 0).AddBlockCover(BlockFactory::Instance()->GetBlock("obu"));
    // The comparison is strict, as a cover with the same order as its block would not be sure to
    // be drawn in front.
    EXPECT_GT(Slot(0, 0).GetBlockCover()->GetCurrentSortingOrder(),
              BlockAt(0, 0).GetCurrentSortingOrder());
}

TEST_F(StandInKindsTest, HiddenObjectIsToldWhenTheLastCoverOverItsAreaHasGone) {
    struct Treasure : TileHideGoal {
        void Collecting() override { ++collected; }
        // A count and not a flag, so that being told twice fails too.
        int collected = 0;
    };
    // The treasure takes up columns 0 and 1. The cover in column 2 is never hit and must not hold
    // the treasure back.
    Build(".~th2 .~th1 .~th1");
    auto& treasure = Spawn<Treasure>();
    treasure.ColRange = treasure.RowRange = 2;  // The second row is off the board.
    Slot(0, 0).AddTileModeGoalTile(treasure);

    Slot(0, 0).OnDamageBy(nullptr);
    Slot(1, 0).OnDamageBy(nullptr);
    // One layer of "th2" is still left on the first slot here.
    EXPECT_EQ(treasure.collected, 0);
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_EQ(treasure.collected, 1);
    // 200 for each of the two covers that have gone, however many layers they had.
    EXPECT_EQ(ScoreController::Instance()->Score(), 400);
}

}  // namespace
}  // namespace lark::test
