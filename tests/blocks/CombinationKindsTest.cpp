#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "blocks/effects/Effector.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BoomerangMixes.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/SpecialBlock.h"
#include "runtime/core/Format.h"
#include "runtime/core/World.h"
#include "tests/support/MatchingTest.h"

namespace lark::test {
namespace {

// The game's own combinations, and the specials they are made of. In every picture of a swap the
// player has moved the block at the left to where it is.
class CombinationKindsTest : public MatchingTest {
protected:
    // On no board below.
    static constexpr const char* kNewColour = "b5";

    void RegisterKinds() override {}

    // The effects playing and the blocks out of the pool, `except` aside, that show kNewColour.
    // Triggers name a colour as "b5", "B5" or, for the TNT-boomerang's flight, "BT5".
    static std::vector<std::string> InTheNewColour(const Block& except) {
        std::vector<std::string> found;
        for (const Effector* effect : rt::World::Current().FindAll<Effector>()) {
            std::string trigger = effect->currentTrigger;
            for (char& c : trigger)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (trigger.find(kNewColour) != std::string::npos ||
                trigger.find(std::string("bt") + kNewColour[1]) != std::string::npos) {
                found.push_back(effect->currentTrigger);
            }
        }
        for (const Block* block : BlockFactory::Instance()->activatedBlocks()) {
            if (block != &except && block->Matching_Code() == kNewColour) {
                found.push_back(
                    rt::Format("{0} at {1}_{2}", block->code(), block->col, block->row));
            }
        }
        return found;
    }
};

// Each run keeps its own state and hits by the record it took: a special taken back in the middle
// of its effect (or gone back by itself already) and reused in another colour, waiting where it is
// put, is left alone by the timers and hits of the first, which never plays an effect or makes a
// block in the new colour. "20", which no swap makes, is laid and run by hand.
TEST_F(CombinationKindsTest, AReusedSpecialIsLeftAloneByTheRunBefore) {
    enum Start { kRun, kSwap, kLay };
    const struct {
        const char* pieces;  // At the bottom left.
        const char* code;
        Start start;
    } cases[] = {
        {"R0_b1 b2", "R", kRun},        {"T_b1 b2", "T", kRun},
        {"B_b1 b2", "B", kRun},         {"UFO b2", "UFO", kRun},
        {"R0_b1 R1_b2", "13", kSwap},   {"R0_b1 T_b2", "14", kSwap},
        {"T_b1 T_b2", "15", kSwap},     {"B_b1 B_b2", "boox2", kSwap},
        {"B_b1 R1_b2", "r_boo", kSwap}, {"T_b1 B_b2", "t_boo", kSwap},
        {"UFO R0_b1", "16", kSwap},     {"UFO T_b1", "17", kSwap},
        {"UFO B_b1", "19", kSwap},      {"UFO UFO", "18", kSwap},
        {". b2", "20", kLay},
    };
    for (const auto& [pieces, code, start] : cases) {
        SCOPED_TRACE(code);
        Build(std::string("b3 b4 b3 b4 b3 b4 .\n b1 b2 b1 b2 b1 b2 .\n") + pieces +
              " b3 b4 b3 b4 .");
        Block* run = start == kRun ? &BlockAt(0, 0) : nullptr;
        if (!run) {
            // The only one on its pool's shelf, so the run takes it and the reuse gets it back.
            run = &BlockFactory::Instance()->GetBlock(code);
            BlockFactory::Instance()->ReturnBlock(*run);
        }
        Block& pooled = *run;
        if (start == kSwap) {
            Swapped({1, 0}, {0, 0});
        } else {
            auto& special =
                start == kRun
                    ? dynamic_cast<SpecialBlock&>(pooled)
                    : dynamic_cast<SpecialBlock&>(BlockFactory::Instance()->GetBlock(code));
            if (start == kLay) Slot(0, 0).AddBlock(special);
            special.SetMatchingCode("b1");
            special.Run();
        }
        if (start == kLay) {
            // It hits every block of its colour at once and leaves.
            ASSERT_TRUE(pooled.IsReturnedPool);
            for (const int col : {0, 2, 4}) EXPECT_TRUE(Slot(col, 1).IsEmpty()) << col;
            EXPECT_FALSE(Slot(1, 1).IsEmpty());
        }
        RunFrames(3);
        if (!pooled.IsReturnedPool) {
            pooled.LeaveSlot();
            BlockFactory::Instance()->ReturnBlock(pooled);
        }
        auto& again = dynamic_cast<SpecialBlock&>(BlockFactory::Instance()->GetBlock(code));
        ASSERT_EQ(&again, &pooled);
        again.SetMatchingCode(kNewColour);
        Slot(6, 0).AddBlock(again);

        std::vector<std::string> inTheNewColour;
        const double end = runtime().clock().time() + 5;
        while (runtime().clock().time() < end && inTheNewColour.empty()) {
            RunFrames(1);
            inTheNewColour = InTheNewColour(again);
        }
        EXPECT_THAT(inTheNewColour, testing::IsEmpty());
        RunSeconds(5);
        EXPECT_EQ(Slot(6, 0).getBlock(), &again);
        EXPECT_EQ(again.currentState, BLOCK_STATE::IDLE);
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

// With no uncovered special to set off, the covered ones made are still let go of at the end.
TEST_F(CombinationKindsTest, AUfoCombinationWhoseMadeSpecialsAreAllCoveredReleasesThem) {
    const struct {
        const char *partner, *made;
    } cases[] = {
        {"R0_b1", GameDefine::ROCKET}, {"T_b1", GameDefine::TNT}, {"B_b1", GameDefine::BOOMERANG}};
    for (const auto& [partner, made] : cases) {
        SCOPED_TRACE(partner);
        Build(std::string("b2 b1+oro2 b2\n UFO ") + partner + " b3");
        Swapped({1, 0}, {0, 0});
        RunSeconds(3);
        Block& held = BlockAt(1, 1);
        EXPECT_EQ(held.code(), made);
        EXPECT_EQ(held.currentState, BLOCK_STATE::IDLE);
        EXPECT_TRUE(held.GetBlockCover());
        EXPECT_FALSE(DropController::Instance()->HasDropLock());
    }
}

// From a splash slot these choose a slot by the splash search, which marks it; their landing
// takes the mark off again, so later boomerangs may choose it.
TEST_F(CombinationKindsTest, ASplashCombinationsLandingClearsTheMarkOfItsTarget) {
    const char* kPairs[] = {"B_b1@tsp R1_b2@tsp", "T_b1@tsp B_b2@tsp", "B_b1@tsp B_b2@tsp"};
    for (const char* pair : kPairs) {
        SCOPED_TRACE(pair);
        LevelData level =
            LevelFromPicture(std::string("b3@tsp b4@tsp b5 b3 b4\n") + pair + " b3@tsp b5 b4");
        level.game_mode = GameDefine::SPLASH_MODE;
        level.goal_data = "tsp_99";
        Build(level);
        Swapped({1, 0}, {0, 0});
        const auto marked = [] {
            return std::ranges::count_if(
                MapDataManager::Instance()->GetAllSlots(),
                [](const TileSlot* slot) { return slot->isAlreadyBoomerangTarget; });
        };
        RunFrames(10);
        EXPECT_GT(marked(), 0);
        RunSeconds(4);
        EXPECT_EQ(marked(), 0);
        EXPECT_FALSE(DropController::Instance()->HasDropLock());
    }
}

// Flights and blasts pick their clips by the colour, and a level may use all seven.
TEST_F(CombinationKindsTest, EveryFlightAndBlastHasItsClipsInEveryColour) {
    const struct {
        const char* code;
        BLOCK_ROCKET_DIRECTION direction;
        bool flies;
    } kinds[] = {{GameDefine::BOOMERANG, {}, true},
                 {"r_boo", BLOCK_ROCKET_DIRECTION::ROW, true},
                 {"r_boo", BLOCK_ROCKET_DIRECTION::COL, true},
                 {"t_boo", {}, true},
                 {GameDefine::ROCKET, BLOCK_ROCKET_DIRECTION::ROW, false},
                 {GameDefine::ROCKET, BLOCK_ROCKET_DIRECTION::COL, false},
                 {GameDefine::TNT, {}, false}};
    for (char digit = '1'; digit <= '7'; ++digit) {
        const std::string colour = std::string("b") + digit;
        for (const auto& [code, direction, flies] : kinds) {
            SCOPED_TRACE(testing::Message()
                         << code << " " << colour << " " << static_cast<int>(direction));
            Build(". b1 ot2 b2 ot2");
            auto& special = dynamic_cast<SpecialBlock&>(BlockFactory::Instance()->GetBlock(code));
            Slot(0, 0).AddBlock(special);
            special.SetMatchingCode(colour);
            if (auto* rocketBoomerang = dynamic_cast<BlockRocketBoomerang*>(&special)) {
                rocketBoomerang->SetDirection(direction);
            }
            if (auto* rocket = dynamic_cast<BlockRocket*>(&special))
                rocket->SetDirection(direction);
            special.Run();
            if (flies) {
                const rt::GameObject* takeOff = rt::World::Current().FindByName(
                    "FX_Block_B" + std::string(1, digit) + "Action");
                EXPECT_TRUE(takeOff && takeOff->activeInHierarchy());
            }
            RunSeconds(3);
            EXPECT_FALSE(Logged("Unknown animation trigger"));
            EXPECT_FALSE(DropController::Instance()->HasDropLock());
        }
    }
}

}  // namespace
}  // namespace lark::test
