#include "blocks/specials/BlockBoomerang.h"

#include <string>
#include <vector>

#include "blocks/effects/EffectFactory.h"
#include "blocks/specials/BoomerangTarget.h"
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

// Each case leaves one candidate at the rank it tests, with what would win at the ranks above it
// taken away: by the mode, by a block another boomerang chose, by a slot a splash search marked,
// or by goals already met.
TEST_F(BlockBoomerangTest, TheTargetSearchTakesEachModesRanksInOrder) {
    using G = GameDefine;
    const struct {
        int mode;
        const char* goals;
        const char* board;
        Coordi own, target;
        std::vector<Coordi> targeted = {}, marked = {};
        std::vector<std::string> met = {};  // Goals with nothing left to collect.
    } cases[] = {
        // Splash: the one open slot without splash, then (none left) the default search.
        {G::SPLASH_MODE, "tsp_9", "b1@tsp ot1@tsp B_b3@tsp b2 b1@tsp", {2, 0}, {3, 0}},
        {G::SPLASH_MODE,
         "tsp_9",
         "b1@tsp ot1@tsp B_b3@tsp b2 b1@tsp",
         {2, 0},
         {1, 0},
         {},
         {{3, 0}}},
        {G::SPLASH_MODE, "tsp_9", "b1@tsp b2@tsp B_b3 b2 ot1@tsp", {2, 0}, {4, 0}},
        // Bring-down: the first block under a piece, going down past a chosen one.
        {G::BRING_DOWN_MODE, "brf_1", "brf ot2 b3\n b1 b4 b5\n b2 B_b3 b5", {1, 0}, {0, 1}},
        {G::BRING_DOWN_MODE,
         "brf_1",
         "brf ot2 b3\n b1 b4 b5\n b2 B_b3 b5",
         {1, 0},
         {0, 0},
         {{0, 1}}},
        {G::BRING_DOWN_MODE,
         "brf_1",
         "brf ot2 b3\n b1 b4 b5\n b2 B_b3 b5",
         {1, 0},
         {0, 0},
         {},
         {{0, 1}}},
        // Tile: a cover one hit from clearing, then any other, then the default search.
        {G::TILE_MODE, "b7_99", "b1~th2 b1~th1 B_b3 b2~th3 ot2", {2, 0}, {1, 0}},
        {G::TILE_MODE, "b7_99", "b1~th2 b1~th1 B_b3 b2 ot2", {2, 0}, {0, 0}, {{1, 0}}},
        {G::TILE_MODE, "b7_99", "b1 b1 B_b3 b2 ot2", {2, 0}, {4, 0}},
        // Collect: a piece still missing, even a plain one beside an obstacle, and not one met.
        {G::COLLECT_MODE, "b4_9", "ot2 b2 B_b3 b4 R1_b1", {2, 0}, {3, 0}},
        {G::COLLECT_MODE, "b4_9/ot_9", "b4 b2 B_b3 b4 ot2", {2, 0}, {4, 0}, {}, {}, {"b4"}},
        // Goals met: the goal search still takes goal pieces, obstacles before plain blocks.
        {G::COLLECT_MODE, "b4_9/ot_9", "b4 b2 B_b3 b4 ot2", {2, 0}, {4, 0}, {}, {}, {"b4", "ot"}},
        {G::COLLECT_MODE, "b4_9", "ot2 b2 B_b3 b4 R1_b1", {2, 0}, {3, 0}, {}, {}, {"b4"}},
        // Then obstacles, plain blocks, specials, and last anything, chosen or not.
        {G::COLLECT_MODE, "b7_99", "R1_b1 b2 B_b3 ot2 b2", {2, 0}, {3, 0}},
        {G::COLLECT_MODE, "b7_99", "R1_b1 b2 B_b3 ot2 .", {2, 0}, {1, 0}, {{3, 0}}},
        {G::COLLECT_MODE, "b7_99", "R1_b1 b2 B_b3 ot2 .", {2, 0}, {1, 0}, {}, {{3, 0}}},
        {G::COLLECT_MODE, "b7_99", "R1_b1 b2 B_b3 ot2 .", {2, 0}, {0, 0}, {{1, 0}, {3, 0}}},
        {G::COLLECT_MODE, "b7_99", ". b2 B_b3 . .", {2, 0}, {1, 0}, {{1, 0}}},
    };
    for (const auto& c : cases) {
        // Above a splash board, holes: its empty slots would be candidates too.
        std::string board = c.board;
        if (c.mode == G::SPLASH_MODE) {
            for (int row = 0; row < 8; ++row) board = "#  #  #  #  #\n" + board;
        }
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.board << " " << c.targeted.size()
                                        << c.marked.size() << c.met.size());
        Build(board, c.mode, c.goals);
        for (const Coordi cell : c.targeted) BlockAt(cell.col, cell.row).SetWasBooTargeted(true);
        for (const Coordi cell : c.marked) Slot(cell.col, cell.row).isAlreadyBoomerangTarget = true;
        for (const std::string& code : c.met) IngameDataStorage::Instance()->collectGoals[code] = 0;
        // Several times, where the rank above draws among more than one: a splash search marks
        // what it chose, so it asks once.
        for (int draw = 0; draw < (c.mode == G::SPLASH_MODE ? 1 : 8); ++draw) {
            const TileSlot* chosen = GetTargetBYOrderOfpriority(&Slot(c.own.col, c.own.row), c.own);
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->coordi(), c.target) << draw;
        }
        for (const Coordi cell : c.targeted) BlockAt(cell.col, cell.row).SetWasBooTargeted(false);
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
