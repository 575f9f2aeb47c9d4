/*
 * Plays whole turns on boards drawn as pictures and checks the steps, moves, score and board that
 * result. Swapped reports a swap as already made, so a picture shows the blocks after the
 * exchange, while ComboCheck starts a cascade at one slot. A match clears its slots and hits its
 * neighbours at once; merging and falling need time, which Settle or RunSeconds provides. Hence x
 * marks cleared slots before that and a dot marks them after it. Replacement kinds go in after
 * Build and before the block is fetched from the factory.
 */
#include "tests/support/MatchingTest.h"

#include "blocks/BlockFlamingo.h"
#include "blocks/ObstacleInterfaces.h"
#include "blocks/specials/BlockMix.h"
#include "board/drop/BlockSpawner.h"
#include "board/flow/DropController.h"
#include "board/flow/TurnCompleteController.h"
#include "board/matching/SpecialBlockMakeData.h"
#include "board/matching/SpecialBlockTrigger.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "data/tables/BlockTables.h"
#include "framework/events/SignalManager.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Format.h"

namespace lark::test {
namespace {

using enum LOGIC_SEQUENCE;
using ::testing::ElementsAre;

class SwapTest : public MatchingTest {};

TEST_F(SwapTest, BothSlotsMatchForOneMoveAndEachMatchHitsANeighbourOnce) {
    Build(R"(
        b1   b1 b1  ot5
        b2   b2 b2  b3
        ot5  b4 ot5 ot5)");
    Swapped({1, 2}, {1, 1});

    // One MATCHING step covers the swap, then each of the two matches has its own making and drop
    // step.
    EXPECT_THAT(steps, ElementsAre(MATCHING, SPECIAL_BLOCK_MAKE, DROP, SPECIAL_BLOCK_MAKE, DROP));
    EXPECT_EQ(MovesSpent(), 1);
    EXPECT_EQ(Score(), 6 * 20);
    // The lower right obstacle keeps 5 because its neighbours, another obstacle and b3, are not
    // part of a match.
    EXPECT_BOARD(R"(
        x    x  x   ot4
        x    x  x   b3
        ot4  b4 ot4 ot5)");
}

TEST_F(SwapTest, AnObstacleBesideTwoSlotsOfAMatchIsHitOnce) {
    Build(R"(
        b1 b2  b3
        b1 ot5 b2
        b1 b1  b1)");
    Swapped({1, 2}, {0, 0});
    // The obstacle touches the match at (0, 1) and at (1, 0). Hits counted per slot would leave 3
    // instead of 4.
    EXPECT_EQ(dynamic_cast<IHPBlock&>(BlockAt(1, 1)).GetHP(), 4);
}

TEST_F(SwapTest, ASwapThatMakesNothingIsReportedAndCostsNoMove) {
    // A covered special block does not combine, and neither does a UFO with a covered block.
    for (const char* picture : {"b1 b2", "R0_b1 b2", "R0_b1 R0_b2+obu", "UFO b2+obu", "UFO brf"}) {
        SCOPED_TRACE(picture);
        Build(picture);
        SlotList reported;
        SignalManager<SlotList>::AddListener("matching_fail",
                                             {this, [&](const SlotList& s) { reported = s; }});
        Swapped({1, 0}, {0, 0});
        // The moved slot comes first and its partner second, in the order given to the swap.
        EXPECT_THAT(reported, ElementsAre(&Slot(1, 0), &Slot(0, 0)));
        EXPECT_THAT(steps, ElementsAre(MATCHING));
        EXPECT_EQ(MovesSpent(), 0);
        EXPECT_BOARD(picture);
    }
}

TEST_F(SwapTest, AMatchSpreadsTheSplashOnlyFromASplashTile) {
    LevelData level = LevelFromPicture(R"(
        b1@tsp b1 b1
        b2     b2 b2)");
    level.game_mode = GameDefine::SPLASH_MODE;
    level.goal_data = "tsp_1";
    Build(level);
    Swapped({1, 1}, {1, 0});
    // The lower match lies next to splash but has none on its own slots, so it spreads nothing.
    EXPECT_BOARD(R"(
        x@tsp x@tsp x@tsp
        x     x     x)");

    Build("b1@tsp b1 b1");  // Not a splash level.
    Swapped({1, 1}, {1, 0});
    EXPECT_BOARD("x@tsp x x");
}

TEST_F(SwapTest, SwapsAskForFlamingosWhileTheTurnHasAnyButCascadesDoNot) {
    LevelData level = LevelFromPicture(R"(
        b3 b3 b3 b4 b5 b4
        b1 b1 b1 b2 b2 b2)");
    level.game_mode = GameDefine::BRING_DOWN_MODE;
    level.goal_data = "brf_5";
    level.bringdown_max_count = 1;
    Build(level);
    std::vector<int> columns;
    SignalManager<int>::AddListener(BlockSpawner::SIGNAL_START_CREATE_FLAMINGO,
                                    {this, [&](int col) { columns.push_back(col); }});
    // Set after Build as the turn's remaining allowance: one flamingo for two matches.
    TurnCompleteController::LEFT_FLAMINGO_COUNT = 1;

    // Clears the b3 row as a cascade, which must leave the allowance untouched for the swap below.
    Slot(0, 1).ComboCheck();
    EXPECT_TRUE(columns.empty());
    Swapped({3, 0}, {2, 0});
    // Both rows of three match, but the one flamingo goes to the match of the first slot, columns
    // 3 to 5. The b1 match then finds the count at 0 and asks for none. Which of the three columns
    // is chosen stays open.
    EXPECT_THAT(columns, ElementsAre(::testing::Ge(3)));
    EXPECT_EQ(TurnCompleteController::LEFT_FLAMINGO_COUNT, 0);
}

TEST_F(SwapTest, AFlamingoThatASwapHasMovedIsAskedWhetherItHasArrived) {
    struct Flamingo : BlockFlamingo {
        // Records the question and returns true without running the base class, so the block stays
        // in its slot and can still be inspected at the end.
        bool DoDropEndPerform() override { return asked = true; }
        bool asked = false;
    };
    LevelData level = LevelFromPicture("b1 b1 b1\n . b2 b3");
    level.game_mode = GameDefine::BRING_DOWN_MODE;
    level.goal_data = "brf_1";
    level.bringdown_max_count = 1;
    Build(level);
    spy::Replace<Flamingo>("brf");
    Slot(0, 0).AddBlock(BlockFactory::Instance()->GetBlock("brf"));
    Swapped({0, 1}, {0, 0});
    EXPECT_TRUE(dynamic_cast<Flamingo&>(BlockAt(0, 0)).asked);
}

// With the real kind: the swap is its landing, so it goes into the water at once.
TEST_F(SwapTest, AFlamingoSwappedIntoTheBottomRowIsCollectedAtOnce) {
    LevelData level = LevelFromPicture("b1 b1 b1\n b2 brf b3");
    level.game_mode = GameDefine::BRING_DOWN_MODE;
    level.goal_data = "brf_2";
    level.bringdown_max_count = 1;
    Build(level);
    Swapped({1, 1}, {1, 0});
    // collectGoals holds what is still missing: 2 - 1 = 1. Goal and score are booked at once,
    // while the block itself leaves later.
    EXPECT_EQ(Level().collectGoals.at("brf"), 1);
    EXPECT_GE(Score(), 1000);
    // Drops are held back while the flamingo is on its way out.
    EXPECT_TRUE(DropController::Instance()->HasDropLock());
    RunSeconds(0.85f);
    EXPECT_EQ(PictureOfBoard().find("brf"), std::string::npos) << PictureOfBoard();
}

class CascadeTest : public MatchingTest {};

TEST_F(CascadeTest, EachCascadeMultipliesItsScoreFurtherWithinOneDropStep) {
    Build(R"(
        .  b2 b2 b3 .  .
        b1 b1 b1 b2 b3 b3
        b4 b5 b4 b5 b4 b5)");
    Swapped({0, 0}, {0, 1});
    // With the b1 row gone, two b2 fall beside the third at (3, 1). Once those are cleared, b3
    // falls from (3, 2) into the same slot and completes the last three.
    Settle();

    // Each match is worth 60, multiplied by its place in the chain: 60 + 120 + 180 = 360.
    EXPECT_EQ(Score(), 3 * 20 * (1 + 2 + 3));
    EXPECT_EQ(Level().comboCount, 3);
    EXPECT_BOARD("b4 b5 b4 b5 b4 b5");
    EXPECT_TRUE(ComboChecker::IsComboForShuffleCheck);
    EXPECT_FALSE(GameManager::Instance()->getController<HintController>()->isRunning());
}

TEST_F(CascadeTest, ItHitsTheObstaclesBesideIt) {
    Build("ot3 b1 b1 b1 ot3");
    Slot(1, 0).ComboCheck();
    EXPECT_BOARD("ot2 x x x ot2");
}

TEST_F(CascadeTest, AShapeThatCannotBeMadeCountsNoComboAndStartsNoStep) {
    Build("b1+oro2 b1+oro2 b1+oro2 b1+oro2");
    // Four in a row call for a rocket, but with a rope on every block no slot can be the key, so
    // the search finds nothing.
    Slot(0, 0).ComboCheck();
    // The count rests at 1, which is also the multiplier of a swap's own match; only a successful
    // cascade raises it.
    EXPECT_EQ(Level().comboCount, 1);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(ComboChecker::IsComboForShuffleCheck);
}

TEST_F(CascadeTest, NothingMatchesOnceTheLevelHasAResult) {
    Build("b1 b1 b1");
    // The row would match otherwise. The result is looked at when the check runs, so a late
    // landing clears nothing.
    LevelResultChecker::currentResult = CURRENT_LEVEL_RESULT::FINALE;
    Slot(0, 0).ComboCheck();
    EXPECT_BOARD("b1 b1 b1");
}

class MakingTest : public MatchingTest {
protected:
    // Waits for its second blast, like a TNT, and outlasts it.
    struct SlowDigger : BlockMix, IDiggingBlock {
        // Only counts. The digger neither leaves its slot nor returns itself, so the test decides
        // when it goes back.
        void BoomDigging() override { ++blasts; }
        int blasts = 0;
    };
};

TEST_F(MakingTest, EachShapeMergesIntoItsSpecialBlockAtTheKey) {
    const struct {
        const char* before;
        const char* after;
        int score;
    } cases[] = {
        {"b1 b1 b1 b1 b2", "R0_b1 . . . b2", 100}, {"b1 .\n b1 .\n b1 .\n b1 b2", "R1_b1 b2", 100},
        {"b3 b3 b3 b3 b3", "UFO . . . .", 300},    {"b4 . .\n b4 . .\n b4 b4 b4", "T_b4 . .", 150},
        {"b5 b5\n b5 b5", "B_b5 .", 100},
    };
    for (const auto& [before, after, score] : cases) {
        SCOPED_TRACE(before);
        Build(before);
        // A swap keeps the multiplier it finds, so every score below is tripled.
        Level().comboCount = 3;
        // The partner slot at the top is empty, so only (0, 0) can match and becomes the key.
        Swapped({0, 0}, {0, 8});
        // The key slot is empty while the blocks merge; the special block appears in it only at
        // the end.
        EXPECT_TRUE(Slot(0, 0).IsEmpty());
        EXPECT_THAT(rt::Audio::Current().history(), ElementsAre("qz_sfx_in_block_common_creation"));
        Settle();
        EXPECT_BOARD(after);
        EXPECT_EQ(Score(), 3 * score);
    }
}

TEST_F(MakingTest, ARocketInsideTheMatchFiresAndTheNewOneIsStillMade) {
    Build(R"(
        .  .  .     b2
        b1 b1 b1 R0_b1)");
    Swapped({0, 1}, {0, 0});
    Settle();
    // The old rocket clears its column and takes b2 with it; otherwise b2 would have dropped into
    // (3, 0).
    EXPECT_BOARD("R0_b1 . . .");
}

TEST_F(MakingTest, TheStepWaitsForTheMatchThatANewSpecialBlockCompletes) {
    Build(R"(
        b1 b1   b1
        b1 oto  b1
        b1 oto  b1)");
    // The corner's key is its leftmost slot, (0, 2), so the new TNT lands on top of two b1 and
    // completes a column of three. Counting from 1, the corner makes 2 and the column 3.
    Slot(2, 2).ComboCheck();
    Settle();
    EXPECT_EQ(Level().comboCount, 3);
}

TEST_F(MakingTest, AnEmptySlotDoesNotHoldTheMergeUp) {
    Build("b1 b1 . b1");
    ObserverData data;
    // Built by hand because the finders end a run at an empty slot, here (2, 0). The merge must
    // finish without waiting for a block there. The block at (0, 0) is not listed and has to
    // survive.
    data.addParams(SpecialBlockMakeData{.keySlot = &Slot(1, 0),
                                        .matchingSlots = {&Slot(1, 0), &Slot(2, 0), &Slot(3, 0)},
                                        .match_type = MATCHING_TYPE::M_4_BY_1,
                                        .matchingCode = "b1"});
    GameManager::Instance()->executeLogic(SPECIAL_BLOCK_MAKE, data, false);
    Settle();
    EXPECT_BOARD("b1 R0_b1 . .");
}

TEST_F(MakingTest, AMatchFoundInTheMiddleOfAMergeLeavesThatMergeWhole) {
    struct Rechecking : BlockBoomerang {
        void OnMatching(bool) override {
            OnDestroyBySpecialBlock();
            // Starts the b2 match while the b1 merge is still going through its slots. Both have
            // to finish: the rocket at the first key and no b2 left.
            Slot(4, 0).ComboCheck();
        }
    };
    Build("b1 b1 b1 b1 b2 b2 b2");
    spy::Replace<Rechecking>("B");
    // Swapped in by hand, since the picture was built before the kind was replaced.
    Slot(1, 0).ChangeBlock(BlockFactory::Instance()->GetBlock("B_b1"));
    Slot(0, 0).ComboCheck();
    Settle();
    EXPECT_BOARD("R0_b1 . . . . . .");
}

TEST_F(MakingTest, WhateverHasTakenTheKeySlotMeanwhileMakesWay) {
    for (const char* intruder : {"b2", "T_b2"}) {
        SCOPED_TRACE(intruder);
        Build("b1 b1 b1 b1");
        Swapped({0, 1}, {0, 0});
        // The match has already emptied the key slot, so the intruder fits in while the merge is
        // running.
        Slot(0, 0).AddBlock(BlockFactory::Instance()->GetBlock(intruder));
        Settle();
        EXPECT_BOARD("R0_b1 . . .");
        // Only the rocket is still in use, so the intruder has gone back to the factory and is not
        // merely hidden from the picture.
        EXPECT_EQ(BlockFactory::Instance()->activatedBlocks().size(), 1u);
    }
}

// A lock that an effect started on the key slot ticks on its own schedule: a match made in a
// fixed step, just after such a tick was due and before it ran, had the merge's lock cut short by
// that tick. The slot opened a frame before the merge was over, the block above fell in, and the
// merge swept it away as a leftover.
TEST_F(MakingTest, TheKeySlotTakesNoFallingBlockUntilTheMergeHasPlacedItsSpecial) {
    struct SwapInAFixedStep : rt::Behaviour {
        int stepsToWait = 0;
        // Fires once: with 2 to wait, the tests see 2, 1 and 0, and after that the counter is
        // negative.
        void FixedUpdate() override {
            if (stepsToWait-- == 0) Swapped({2, 0}, {2, 1});
        }
    };
    for (int steps = 0; steps < 24; ++steps) {
        SCOPED_TRACE(rt::Format("the match {0} fixed steps into the lock", steps));
        Build(R"(
            .  .  b3 .
            .  .  b5 .
            b1 b1 b1 b1)");
        Slot(2, 0).LockByTime(0.35f);
        Spawn<SwapInAFixedStep>().stepsToWait = steps;
        // The counter reaches 0 on call number steps + 1, so the swap needs one more step than the
        // number waited.
        RunFrames(steps + 1);
        Settle();
        // The rocket fills the gap under b5, so the two blocks above must not have moved at all.
        EXPECT_BOARD(R"(
            .  .  b3    .
            .  .  b5    .
            .  .  R0_b1 .)");
    }
}

TEST_F(MakingTest, AWaitingDiggerBlastsOnceAndItsLateReturnSparesTheNewBlock) {
    Build("b1 b1 b1 b1");
    spy::Replace<SlowDigger>("15");
    Swapped({0, 1}, {0, 0});
    auto& digger = dynamic_cast<SlowDigger&>(BlockFactory::Instance()->GetBlock("15"));
    // Goes into the key slot after the swap has emptied it, and is then registered as digging, so
    // the merge meets a block that is still waiting.
    Slot(0, 0).AddBlock(digger);
    digger.Run();
    DropController::Instance()->AddDiggingTNT(&digger);
    Settle();

    EXPECT_EQ(digger.blasts, 1);
    EXPECT_EQ(digger.getConnectedSlot(), nullptr);
    // By now the rocket is in the slot where the digger was. Because the digger has no connected
    // slot any more, returning it must not empty that slot.
    BlockFactory::Instance()->ReturnBlock(digger);
    EXPECT_BOARD("R0_b1 . . .");
}

TEST_F(MakingTest, TheTriggerRemovesAGroupOfSpecialBlocksOnlyIfItCouldCombine) {
    Build("R0_b1 T_b2 R1_b3 b1 R0_b4 B_b4");
    auto& trigger = Spawn<SpecialBlockTrigger>();
    const auto makeAt = [&](int col) {
        ObserverData data;
        data.addParams(&Slot(col, 0));
        trigger.execute(data);
        // True if the group at the slot was set off. The plain b1 in column 3 keeps the two groups
        // apart.
        return trigger.MakeMixBlock();
    };
    // The two rockets and the TNT go together, while the rocket beside the boomerang makes no mix
    // and stays.
    EXPECT_TRUE(makeAt(0));
    EXPECT_FALSE(makeAt(4));
    RunSeconds(0.3f);
    EXPECT_BOARD(". . . b1 R0_b4 B_b4");
}

// With only the templates that the game has.
class UnbuiltKindTest : public MatchingTest {
    // Adds no test kinds, so the factory hands out the game's own classes, which the cast to
    // BlockBoomerang relies on.
    void RegisterKinds() override {}
};

TEST_F(UnbuiltKindTest, ShapesAndPairsMakeTheGamesOwnKinds) {
    Build("b1 b1 b2\n b1 b1 b3");
    Swapped({2, 0}, {1, 0});
    RunSeconds(0.3f);
    EXPECT_NE(dynamic_cast<BlockBoomerang*>(Slot(1, 0).getBlock()), nullptr);

    Build(R"(
        b1    b2    b3
        R0_b1 R1_b2 b4)");
    Swapped({0, 0}, {1, 0});
    // The blast leaves from (1, 0): row 0 loses b4 and column 1 loses b2. Then b1 and b3 fall one
    // row.
    Settle();
    // A row and a column from the moved rocket's slot.
    EXPECT_BOARD("b1 . b3");
    EXPECT_EQ(std::ranges::count(rt::Audio::Current().history(), "qz_sfx_in_rocket_shoot"), 2);
    EXPECT_EQ(MovesSpent(), 1);
}

// Content that names a kind whose template is missing: an error, and the shape goes without it.
TEST_F(UnbuiltKindTest, AShapeIsClearedAndScoredWithoutAKindThatHasNoTemplate) {
    Build("b1 b1 b2\n b1 b1 b3");
    // A copy, so the change to the boomerang's template does not reach the shipped tables.
    BlockTables tables = BlockTables::Shipped();
    for (BlockSpec& kind : tables.blockSpecDB.blockSpecList) {
        if (kind.code == GameDefine::BOOMERANG) kind.templateName = "Missing";
    }
    // The factory keeps a pointer to this local copy, so the shipped tables must be put back
    // before the test returns. The checks in between are EXPECTs, which do not leave early.
    BlockFactory::Instance()->tables = &tables;
    Swapped({2, 0}, {1, 0});
    Settle();
    EXPECT_THAT(TakeErrors(), ElementsAre("The block kind \"B\" is not built yet"));
    EXPECT_BOARD(". . b2\n . . b3");
    // The square earns its full 100 even though no boomerang was made.
    EXPECT_EQ(Score(), 100);
    BlockFactory::Instance()->tables = &BlockTables::Shipped();
}

}  // namespace
}  // namespace lark::test
