/*
 * Checks what an ordinary coloured block does when it is matched, merged, hit or struck by an
 * item: what is left on the board, and what happens to score, sounds, effects, goals and
 * neighbours. Boards are built from pictures and compared with pictures, in which "x" is an
 * emptied slot that is still locked and "." an open, empty one. Hits are dealt through HitBy with
 * an Attacker record, which describes the attacking block without needing it on the board.
 */
#include "blocks/GeneralBlock.h"

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/specials/BoomerangMixes.h"
#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/World.h"
#include "runtime/render/Sprite.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

class GeneralBlockTest : public BoardTest {
protected:
    static int Score() { return ScoreController::Instance()->Score(); }

    // A special block that is no rocket.
    static Attacker Boomerang() { return {.kind = ATTACKER_KIND::BOOMERANG, .id = -1}; }
};

TEST_F(GeneralBlockTest, MatchBreaksItAtOnceWhileTheEffectPlaysOn) {
    Build("b1 b3");
    Slot(1, 0).OnMatching(true);

    // The block leaves its slot within the call; the effect lives on by itself, and the slot stays
    // locked for a while.
    EXPECT_BOARD("b1 x");
    EXPECT_THAT(rt::Audio::Current().history(), testing::ElementsAre("qz_sfx_in_block_match"));
    const rt::GameObject* effect = rt::World::Current().FindByName("FX_BlockCush");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->position(), Slot(1, 0).gameObject().position());
    EXPECT_EQ(effect->Get<Effector>()->currentTrigger, "BlockCush_b3");
    // A plain match of a block that is no goal brings no points here; whatever the score shows in
    // later tests has another source.
    EXPECT_EQ(Score(), 0);

    // The lock ends before the effect does: the slot is open after 0.25 s, and the effect is back
    // with the factory by 0.5 s.
    RunSeconds(0.25f);
    EXPECT_BOARD("b1 .");
    RunSeconds(0.25f);
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
}

TEST_F(GeneralBlockTest, MergingLeavesWithoutEffectSoundOrLock) {
    Build("b1 b3");
    // `false` means that the block merges into another one, so its slot is open at once.
    Slot(1, 0).OnMatching(false);
    EXPECT_BOARD("b1 .");
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
    EXPECT_THAT(rt::Audio::Current().history(), testing::IsEmpty());
}

TEST_F(GeneralBlockTest, OnlyASpecialBlocksHitScoresByTheComboCount) {
    Build("b1 b2 b3");
    IngameDataStorage::Instance()->comboCount = 3;
    // With a combo count of 3 this hit brings 60, which is 20 times 3. The item after it adds a
    // flat 20, and the hit without an attacker adds nothing.
    HitBy(Slot(0, 0), Boomerang());
    EXPECT_EQ(Score(), 60);
    Slot(1, 0).OnDamgeByItem(nullptr);
    EXPECT_EQ(Score(), 80);
    Slot(2, 0).OnDamageBy(nullptr);
    EXPECT_EQ(Score(), 80);
    EXPECT_BOARD("x x x");
}

TEST_F(GeneralBlockTest, BlockThatIsAlreadyBreakingIgnoresAHit) {
    Build("b1 ot2");
    // The state alone protects the block: a second hit in the middle of breaking would otherwise
    // break and score it twice.
    BlockAt(0, 0).ChangeState(BLOCK_STATE::ON_DAMAGE);
    HitBy(Slot(0, 0), Boomerang());
    EXPECT_BOARD("b1 ot2");
    EXPECT_EQ(Score(), 0);
}

TEST_F(GeneralBlockTest, CoverTakesMatchesHitsAndItemsInItsPlace) {
    Build("b1+oro4");
    // Match, item and hit each cut the rope once, from 4 down to 1, and the block beneath stays
    // idle.
    Slot(0, 0).OnMatching(true);
    Slot(0, 0).OnDamgeByItem(nullptr);
    // The mark must go although the cover took the hit; the boomerang that aimed here has landed.
    BlockAt(0, 0).SetWasBooTargeted(true);
    HitBy(Slot(0, 0), Boomerang());

    EXPECT_BOARD("b1+oro1");
    EXPECT_EQ(BlockAt(0, 0).currentState, BLOCK_STATE::IDLE);
    EXPECT_FALSE(BlockAt(0, 0).WasBooTargeted());
    EXPECT_EQ(Score(), 0);
}

TEST_F(GeneralBlockTest, GoalBlockScoresCountsAndFliesHoweverItBreaks) {
    LevelData level = LevelFromPicture("b1 b1 b2");
    level.goal_data = "b1_5";
    Build(level);
    // Both b1 count towards the goal, the matched one and the merged one, which leaves 5 - 2 = 3.
    // The b2 is no goal and adds neither points nor a flying piece.
    Slot(0, 0).OnMatching(true);
    Slot(1, 0).OnMatching(false);
    Slot(2, 0).OnMatching(true);

    EXPECT_EQ(Score(), 2400);
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals.at("b1"), 3);
    EXPECT_EQ(LevelResultChecker::Instance()->collectingEffectObject().size(), 2u);
    // The flying pieces are blocks from the factory too, so the test waits until they have all
    // gone back.
    EXPECT_TRUE(RunUntil([] { return BlockFactory::Instance()->activatedBlocks().empty(); }));
}

TEST_F(GeneralBlockTest, WindBlowsAcrossARocketsPathAndAllAroundForOtherSpecials) {
    constexpr char kBoard[] = R"(
        ot3 ot3 ot3 R0_b2
        ot3 b1  ot3 R1_b2
        ot3 ot3 ot3 b5)";
    Build(kBoard);
    // The rocket's path is the row, so the blocks above and below the broken one are worn. The
    // stars leave the attackers' own column out of the comparison.
    HitBy(Slot(1, 1), BlockAt(3, 1).AsAttacker());
    EXPECT_BOARD("ot3 ot2 ot3 * \n ot3 x ot3 * \n ot3 ot2 ot3 *");

    Build(kBoard);
    // This rocket's path is the column, so the wind goes to the left and right instead.
    HitBy(Slot(1, 1), BlockAt(3, 2).AsAttacker());
    EXPECT_BOARD("ot3 ot3 ot3 * \n ot2 x ot2 * \n ot3 ot3 ot3 *");

    Build(kBoard);
    HitBy(Slot(1, 1), Boomerang());
    EXPECT_BOARD("ot3 ot2 ot3 * \n ot2 x ot2 * \n ot3 ot2 ot3 *");
}

// Every kind hits by the record it took, which outlives it: here the hit lands after the block has
// gone back to the pool and come out again. A rocket blows across its path, any other special all
// around (the rocket-boomerang too, whatever its rocket's direction), a block that is not special
// not at all; only a boomerang frees the slot it was aimed at.
TEST_F(GeneralBlockTest, AHitActsByTheKindItsAttackerWasAfterTheAttackerHasGone) {
    constexpr char kAcross[] = "ot3 ot2 ot3 \n ot3 x ot3 \n ot3 ot2 ot3";
    constexpr char kAlong[] = "ot3 ot3 ot3 \n ot2 x ot2 \n ot3 ot3 ot3";
    constexpr char kAround[] = "ot3 ot2 ot3 \n ot2 x ot2 \n ot3 ot2 ot3";
    constexpr char kStill[] = "ot3 ot3 ot3 \n ot3 x ot3 \n ot3 ot3 ot3";
    const struct {
        const char* code;
        const char* after;
        bool freesTheSlot;
    } cases[] = {
        {"R1_b2", kAcross, false}, {"R0_b2", kAlong, false},  {"T_b2", kAround, false},
        {"B_b2", kAround, true},   {"UFO", kAround, false},   {"13", kAround, false},
        {"14", kAround, false},    {"15", kAround, false},    {"boox2", kAround, false},
        {"r_boo", kAround, false}, {"t_boo", kAround, false}, {"16", kAround, false},
        {"17", kAround, false},    {"18", kAround, false},    {"19", kAround, false},
        {"20", kAround, false},    {"b2", kStill, false},
    };
    for (const auto& [code, after, freesTheSlot] : cases) {
        SCOPED_TRACE(code);
        Build("ot3 ot3 ot3\n ot3 b1 ot3\n ot3 ot3 ot3");
        Block& attacker = BlockFactory::Instance()->GetBlock(code);
        if (auto* mix = dynamic_cast<BlockRocketBoomerang*>(&attacker)) {
            mix->SetDirection(BLOCK_ROCKET_DIRECTION::ROW);
        }
        // The record has to be taken before the block goes back; from here on the hit must rest on
        // the record alone.
        const Attacker record = attacker.AsAttacker();
        BlockFactory::Instance()->ReturnBlock(attacker);
        // Proves that the pool gave the same object out again, without which the case would not
        // test a reused attacker.
        ASSERT_EQ(&BlockFactory::Instance()->GetBlock(code), &attacker);

        Slot(1, 1).isAlreadyBoomerangTarget = true;
        HitBy(Slot(1, 1), record);
        EXPECT_BOARD(after);
        RunFrames(1);
        // Read one frame after the hit. The boomerang's case, "B_b2", is the one in which the mark
        // must be gone.
        EXPECT_EQ(Slot(1, 1).isAlreadyBoomerangTarget, !freesTheSlot);
        BlockFactory::Instance()->ReturnBlock(attacker);
    }
}

TEST_F(GeneralBlockTest, PreviewIconFollowsTheTargetAndIsForgottenInThePool) {
    Build("b4");
    Block& block = BlockAt(0, 0);
    // "B" has no preview picture of its own, so the block shows its plain icon again in between.
    for (const auto& [target, sprite] :
         {std::pair{"R", "Rocket_b4"}, {"T", "TNT_b4"}, {"B", "b4"}, {"u2", "UFO_b4"}}) {
        block.ChangePreviewIcon(target);
        EXPECT_EQ(block.GetIconSprite().name, sprite);
    }

    Slot(0, 0).DestroyBlock();
    ASSERT_EQ(&BlockFactory::Instance()->GetBlock("b4"), &block);
    // The same target as the last one before the pool. A block that still remembered it and
    // skipped the repeated call would show its plain icon here.
    block.ChangePreviewIcon("u2");
    EXPECT_EQ(block.GetIconSprite().name, "UFO_b4");
}

}  // namespace
}  // namespace lark::test
