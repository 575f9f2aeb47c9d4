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

TEST_F(StandInKindsTest, EveryObstacleAndCoverShowsItsHitPoints) {
    Build(".");
    for (const char* code : {"ot", "ot3", "oto", "ocu", "ocu2", "obr5", "obg2", "opo1", "och",
                             "brf", "oac2", "obu", "opu6", "oro4"}) {
        EXPECT_EQ(BlockFactory::Instance()->GetBlock(code).GetIconSprite().name, code);
    }
}

TEST_F(StandInKindsTest, ObstaclesAndCoversWearDownAndCountForTheirGoals) {
    LevelData level = LevelFromPicture("ot2 b1+obu b2+oac2 oto brf och+opu3");
    level.goal_data = "ot_3/obu_3";
    Build(level);
    for (int hit = 0; hit < 2; ++hit) {
        for (int col = 0; col < 6; ++col) Slot(col, 0).OnDamageBy(nullptr);
    }
    EXPECT_BOARD(". x b2 oto brf och+opu1");
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals.at("ot"), 2);
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals.at("obu"), 2);
}

TEST_F(StandInKindsTest, CoverFromThePoolDrawsInFrontOfItsBlock) {
    Build("b1+obu");
    Slot(0, 0).OnMatching();
    Slot(0, 0).AddBlockCover(BlockFactory::Instance()->GetBlock("obu"));
    EXPECT_GT(Slot(0, 0).GetBlockCover()->GetCurrentSortingOrder(),
              BlockAt(0, 0).GetCurrentSortingOrder());
}

TEST_F(StandInKindsTest, HiddenObjectIsToldWhenTheLastCoverOverItsAreaHasGone) {
    struct Treasure : TileHideGoal {
        void Collecting() override { ++collected; }
        int collected = 0;
    };
    Build(".~th2 .~th1 .~th1");
    auto& treasure = Spawn<Treasure>();
    treasure.ColRange = treasure.RowRange = 2;  // The second row is off the board.
    Slot(0, 0).AddTileModeGoalTile(treasure);

    Slot(0, 0).OnDamageBy(nullptr);
    Slot(1, 0).OnDamageBy(nullptr);
    EXPECT_EQ(treasure.collected, 0);
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_EQ(treasure.collected, 1);
    EXPECT_EQ(ScoreController::Instance()->Score(), 400);
}

}  // namespace
}  // namespace lark::test
