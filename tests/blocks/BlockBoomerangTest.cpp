#include "blocks/specials/BlockBoomerang.h"

#include "blocks/effects/EffectFactory.h"
#include "board/flow/DropController.h"
#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockFactory.h"
#include "runtime/audio/Audio.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

class BlockBoomerangTest : public BoardTest {
protected:
    static BlockBoomerang& BoomerangAt(int col, int row) {
        return dynamic_cast<BlockBoomerang&>(BlockAt(col, row));
    }
    static bool HasDropLock() { return DropController::Instance()->HasDropLock(); }
    void Build(std::string_view picture, int mode = GameDefine::COLLECT_MODE,
               const char* goals = "b7_99") {
        LevelData level = LevelFromPicture(picture);
        level.game_mode = mode;
        level.goal_data = goals;
        BoardTest::Build(level);
    }
};

TEST_F(BlockBoomerangTest, LeavesAtOnceHoldsItsTargetAndHitsItAfterASecond) {
    Build(". B_b3 ot2");
    BoomerangAt(1, 0).Run();
    EXPECT_TRUE(Slot(1, 0).IsEmpty());
    EXPECT_TRUE(BlockAt(2, 0).WasBooTargeted());
    EXPECT_TRUE(HasDropLock());
    EXPECT_THAT(rt::Audio::Current().history(), testing::ElementsAre("qz_sfx_in_boomerang_shoot"));
    RunSeconds(0.95f);
    EXPECT_BOARD(". . ot2");
    RunSeconds(0.1f);
    EXPECT_BOARD(". . ot1");
    EXPECT_FALSE(Slot(2, 0).IsOpen());
    EXPECT_FALSE(BlockAt(2, 0).WasBooTargeted());
    EXPECT_FALSE(HasDropLock());
    RunSeconds(1);
    EXPECT_TRUE(Slot(2, 0).IsOpen());
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
}

TEST_F(BlockBoomerangTest, EachModeChoosesItsOwnKindOfTarget) {
    const struct {
        int mode;
        const char* goals;
        const char* board;
        Coordi target;
    } cases[] = {
        // Obstacles before general blocks before specials.
        {GameDefine::COLLECT_MODE, "b7_99", "R1_b1 b2 B_b3 ot2 b2", {3, 0}},
        {GameDefine::COLLECT_MODE, "b7_99", "R1_b1 . B_b3 . .", {0, 0}},
        // A goal piece first, even among obstacles.
        {GameDefine::COLLECT_MODE, "b4_99", "ot2 b2 B_b3 b4 ot2", {3, 0}},
        {GameDefine::COLLECT_MODE, "b4_99", "ot2 b2 B_b3 b4 ot2", {3, 0}},
        // The hidden-object cover that one hit will clear.
        {GameDefine::TILE_MODE, "b7_99", "b1~th2 b1~th1 B_b3 b2~th3 ot2", {1, 0}},
        // From a splash slot, any open slot without splash: {-1, -1}.
        {GameDefine::SPLASH_MODE, "tsp_9", "b1@tsp b2@tsp B_b3@tsp b2 b1@tsp", {-1, -1}},
        // From elsewhere, the default search.
        {GameDefine::SPLASH_MODE, "tsp_9", "b1@tsp b2@tsp B_b3 b2 ot1@tsp", {4, 0}},
    };
    for (const auto& [mode, goals, board, target] : cases) {
        SCOPED_TRACE(board);
        Build(board, mode, goals);
        BlockBoomerang& boomerang = BoomerangAt(2, 0);
        boomerang.Run();
        const TileSlot* chosen = boomerang.targetSlot();
        ASSERT_NE(chosen, nullptr);
        if (target.col < 0) {
            EXPECT_FALSE(chosen->IsSplashTile());
            EXPECT_TRUE(chosen->isAlreadyBoomerangTarget);
        } else {
            EXPECT_EQ(chosen->coordi(), target);
        }
        RunSeconds(1.5f);
    }
}

TEST_F(BlockBoomerangTest, TwoInFlightChooseDifferentBlocks) {
    Build("B_b3 B_b3 b1 b2");
    BoomerangAt(0, 0).Run();
    BoomerangAt(1, 0).Run();
    RunSeconds(1.5f);
    EXPECT_BOARD(". . . .");
}

TEST_F(BlockBoomerangTest, WithNothingToFlyToItGoesWithoutHoldingTheTurn) {
    Build(". B_b3 .");
    BlockBoomerang& boomerang = BoomerangAt(1, 0);
    boomerang.Run();
    EXPECT_TRUE(boomerang.IsReturnedPool);
    EXPECT_FALSE(HasDropLock());
    EXPECT_TRUE(Logged("found no target"));
    EXPECT_BOARD(". . .");
}

TEST_F(BlockBoomerangTest, CountsForItsGoalOnlyWhenItLaunchesFromItsSlot) {
    Build("B_b3 b1 b2 B_b3", GameDefine::COLLECT_MODE, "B_b3_5");
    auto& level = *IngameDataStorage::Instance();
    BoomerangAt(3, 0).Run(3, 0);
    EXPECT_EQ(level.collectGoals.at("B_b3"), 5);
    BoomerangAt(0, 0).Run();
    EXPECT_EQ(level.collectGoals.at("B_b3"), 4);
    RunSeconds(3);
}

TEST_F(BlockBoomerangTest, CoveredOrWaitingBoomerangDoesNotFly) {
    Build("B_b3+oro2 b1 B_b3");
    Slot(0, 0).OnMatching();
    BoomerangAt(2, 0).ChangeState(BLOCK_STATE::SUPER);
    Slot(2, 0).OnDamageBy(nullptr);
    RunSeconds(1.5f);
    EXPECT_BOARD("B_b3+oro1 b1 B_b3");
}

TEST_F(BlockBoomerangTest, ReusedInFlightTheOldFlightLandsAndLeavesTheNewOneAlone) {
    Build(". B_b3 . ot2 .");
    BlockBoomerang& boomerang = BoomerangAt(1, 0);
    boomerang.Run();
    // Back in the pool early, as at a level's end, and out again as another boomerang.
    BlockFactory::Instance()->ReturnBlock(boomerang);
    auto& again = dynamic_cast<BlockBoomerang&>(BlockFactory::Instance()->GetBlock("B_b5"));
    ASSERT_EQ(&again, &boomerang);
    Slot(0, 0).AddBlock(again);
    RunSeconds(1.5f);
    EXPECT_BOARD("B_b5 . . ot1 .");
    EXPECT_FALSE(again.IsReturnedPool);
    EXPECT_FALSE(HasDropLock());
}

}  // namespace
}  // namespace lark::test
