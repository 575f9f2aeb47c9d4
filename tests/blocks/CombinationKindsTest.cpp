#include "blocks/effects/Effector.h"
#include "blocks/specials/BlockRocket.h"
#include "board/flow/DropController.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/SpecialBlock.h"
#include "runtime/core/World.h"
#include "tests/support/MatchingTest.h"

namespace lark::test {
namespace {

// The game's own combinations. In every picture the player has moved the block at the left to
// where it is.
class CombinationKindsTest : public MatchingTest {
protected:
    void RegisterKinds() override {}
};

// Each run keeps its own state and hits by the record it took: a combination taken back in the
// middle of its effect (or gone back by itself already) and reused as another one, which waits
// where it is put, is left alone by the timers and hits of the first. "20", which no swap makes,
// is laid and run by hand.
TEST_F(CombinationKindsTest, AReusedCombinationIsLeftAloneByTheRunBefore) {
    const struct {
        const char* pair;
        const char* code;
    } cases[] = {
        {"R0_b1 R1_b2", "13"},  {"R0_b1 T_b2", "14"},    {"T_b1 T_b2", "15"},
        {"B_b1 B_b2", "boox2"}, {"B_b1 R1_b2", "r_boo"}, {"T_b1 B_b2", "t_boo"},
        {"UFO R0_b1", "16"},    {"UFO T_b1", "17"},      {"UFO B_b1", "19"},
        {"UFO UFO", "18"},      {". b2", "20"},
    };
    for (const auto& [pair, code] : cases) {
        SCOPED_TRACE(code);
        Build(std::string("b3 b4 b3 b4 b3 b4 .\n b1 b2 b1 b2 b1 b2 .\n") + pair + " b3 b4 b3 b4 .");
        // The only one on its pool's shelf, so the run takes it and the reuse gets it back.
        Block& pooled = BlockFactory::Instance()->GetBlock(code);
        BlockFactory::Instance()->ReturnBlock(pooled);
        if (pair[0] == '.') {
            auto& mix = dynamic_cast<SpecialBlock&>(BlockFactory::Instance()->GetBlock(code));
            mix.SetMatchingCode("b1");
            Slot(0, 0).AddBlock(mix);
            mix.Run();
            // It hits every block of its colour at once and leaves.
            ASSERT_TRUE(mix.IsReturnedPool);
            for (const int col : {0, 2, 4}) EXPECT_TRUE(Slot(col, 1).IsEmpty()) << col;
            EXPECT_FALSE(Slot(1, 1).IsEmpty());
        } else {
            Swapped({1, 0}, {0, 0});
        }
        RunFrames(3);
        if (!pooled.IsReturnedPool) {
            pooled.LeaveSlot();
            BlockFactory::Instance()->ReturnBlock(pooled);
        }
        Block& again = BlockFactory::Instance()->GetBlock(code);
        ASSERT_EQ(&again, &pooled);
        Slot(6, 0).AddBlock(again);
        RunSeconds(5);
        EXPECT_EQ(Slot(6, 0).getBlock(), &again);
        EXPECT_EQ(again.currentState, BLOCK_STATE::IDLE);
        EXPECT_FALSE(DropController::Instance()->HasDropLock());
        Slot(6, 0).DestroyBlock();
    }
}

// It blasts as what it was at the launch, not as the piece the pool has made of it meanwhile.
TEST_F(CombinationKindsTest, ATntBoomerangReusedInFlightBlastsInItsOwnColour) {
    Build("b3 b4 b3 b4 b3 b4 .\n b1 b2 b1 b2 b1 b2 .\n T_b1 B_b2 b3 b4 b3 b4 .");
    Block& pooled = BlockFactory::Instance()->GetBlock("t_boo");
    BlockFactory::Instance()->ReturnBlock(pooled);
    Swapped({1, 0}, {0, 0});
    const std::string colour = pooled.Matching_Code();
    ASSERT_FALSE(colour.empty());
    RunFrames(3);
    pooled.LeaveSlot();
    BlockFactory::Instance()->ReturnBlock(pooled);
    auto& again = dynamic_cast<SpecialBlock&>(BlockFactory::Instance()->GetBlock("t_boo"));
    ASSERT_EQ(&again, &pooled);
    again.SetMatchingCode("b5");
    Slot(6, 0).AddBlock(again);

    std::vector<std::string> blasts;
    for (int frame = 0; frame < 200 && blasts.empty(); ++frame) {
        RunFrames(1);
        for (const Effector* effect : rt::World::Current().FindAll<Effector>()) {
            if (effect->gameObject().name == "FX_Block_TActionA") {
                blasts.push_back(effect->currentTrigger);
            }
        }
    }
    EXPECT_THAT(blasts, testing::ElementsAre("Block_TActionA1_" + colour));
    RunSeconds(3);
    EXPECT_EQ(Slot(6, 0).getBlock(), &again);
    EXPECT_FALSE(DropController::Instance()->HasDropLock());
}

// The blocks its lines reach take the colour it had when it ran, not that of the piece the pool
// has made of it meanwhile.
TEST_F(CombinationKindsTest, AUfoCombinationReusedWhileItsLinesFlyConvertsInItsOwnColour) {
    for (const auto& [partner, code] : {std::pair{"R0_b1", "16"}, {"T_b1", "17"}, {"B_b1", "19"}}) {
        SCOPED_TRACE(code);
        Build(std::string("b3 b4 b3 b4 b3 b4 .\n b1 b2 b1 b2 b1 b2 .\n UFO ") + partner +
              " b3 b4 b3 b4 .");
        Block& pooled = BlockFactory::Instance()->GetBlock(code);
        BlockFactory::Instance()->ReturnBlock(pooled);
        Swapped({1, 0}, {0, 0});
        ASSERT_EQ(pooled.Matching_Code(), "b1");
        RunFrames(3);
        pooled.LeaveSlot();
        BlockFactory::Instance()->ReturnBlock(pooled);
        auto& again = dynamic_cast<SpecialBlock&>(BlockFactory::Instance()->GetBlock(code));
        ASSERT_EQ(&again, &pooled);
        again.SetMatchingCode("b5");
        Slot(6, 0).AddBlock(again);

        // Every line has arrived and nothing is set off yet. Column 0 has fallen since the
        // combination left it.
        RunSeconds(0.6f);
        for (const int col : {2, 4}) {
            const Block* converted = Slot(col, 1).getBlock();
            ASSERT_NE(converted, nullptr) << col;
            EXPECT_EQ(converted->code(), std::string(partner).substr(0, 1)) << col;
            EXPECT_EQ(converted->Matching_Code(), "b1") << col;
        }
        RunSeconds(5);
        EXPECT_EQ(Slot(6, 0).getBlock(), &again);
        EXPECT_FALSE(DropController::Instance()->HasDropLock());
        Slot(6, 0).DestroyBlock();
    }
}

TEST_F(CombinationKindsTest, UfoAndRocketMakesRocketsOfAlternateDirections) {
    Build("b1 b2 b1 b3 b1\n UFO R0_b1 b2 b4 b2");
    Swapped({1, 0}, {0, 0});
    RunSeconds(0.6f);  // All three lines have arrived; nothing is set off yet.
    std::vector<BLOCK_ROCKET_DIRECTION> made;
    for (const int col : {0, 2, 4}) {
        auto* rocket = dynamic_cast<BlockRocket*>(Slot(col, 1).getBlock());
        ASSERT_NE(rocket, nullptr) << col;
        EXPECT_EQ(rocket->currentState, BLOCK_STATE::SUPER);
        made.push_back(rocket->GetDirection());
    }
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(made[0], made[2]);
    RunSeconds(3);
}

TEST_F(CombinationKindsTest, AConvertedTargetWhoseCoverSurvivesIsHeldBackAndEndsIdle) {
    Build("b2 b1+oro2 b2\n UFO T_b1 b3");
    Swapped({1, 0}, {0, 0});
    RunSeconds(3);
    Block& held = BlockAt(1, 1);
    EXPECT_EQ(held.code(), GameDefine::TNT);
    EXPECT_EQ(held.currentState, BLOCK_STATE::IDLE);
    EXPECT_BOARD("* T_b1+oro1 *\n * * *");
}

}  // namespace
}  // namespace lark::test
