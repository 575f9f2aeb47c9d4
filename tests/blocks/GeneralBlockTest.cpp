#include "blocks/GeneralBlock.h"

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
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

    EXPECT_BOARD("b1 x");
    EXPECT_THAT(rt::Audio::Current().history(), testing::ElementsAre("qz_sfx_in_block_match"));
    const rt::GameObject* effect = rt::World::Current().FindByName("FX_BlockCush");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->position(), Slot(1, 0).gameObject().position());
    EXPECT_EQ(effect->Get<Effector>()->currentTrigger, "BlockCush_b3");
    EXPECT_EQ(Score(), 0);

    RunSeconds(0.25f);
    EXPECT_BOARD("b1 .");
    RunSeconds(0.25f);
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
}

TEST_F(GeneralBlockTest, MergingLeavesWithoutEffectSoundOrLock) {
    Build("b1 b3");
    Slot(1, 0).OnMatching(false);
    EXPECT_BOARD("b1 .");
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
    EXPECT_THAT(rt::Audio::Current().history(), testing::IsEmpty());
}

TEST_F(GeneralBlockTest, OnlyASpecialBlocksHitScoresByTheComboCount) {
    Build("b1 b2 b3");
    IngameDataStorage::Instance()->comboCount = 3;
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
    BlockAt(0, 0).ChangeState(BLOCK_STATE::ON_DAMAGE);
    HitBy(Slot(0, 0), Boomerang());
    EXPECT_BOARD("b1 ot2");
    EXPECT_EQ(Score(), 0);
}

TEST_F(GeneralBlockTest, CoverTakesMatchesHitsAndItemsInItsPlace) {
    Build("b1+oro4");
    Slot(0, 0).OnMatching(true);
    Slot(0, 0).OnDamgeByItem(nullptr);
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
    Slot(0, 0).OnMatching(true);
    Slot(1, 0).OnMatching(false);
    Slot(2, 0).OnMatching(true);

    EXPECT_EQ(Score(), 2400);
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals.at("b1"), 3);
    EXPECT_EQ(LevelResultChecker::Instance()->collectingEffectObject().size(), 2u);
    EXPECT_TRUE(RunUntil([] { return BlockFactory::Instance()->activatedBlocks().empty(); }));
}

TEST_F(GeneralBlockTest, WindBlowsAcrossARocketsPathAndAllAroundForOtherSpecials) {
    constexpr char kBoard[] = R"(
        ot3 ot3 ot3 R0_b2
        ot3 b1  ot3 R1_b2
        ot3 ot3 ot3 b5)";
    Build(kBoard);
    HitBy(Slot(1, 1), BlockAt(3, 1).AsAttacker());
    EXPECT_BOARD("ot3 ot2 ot3 * \n ot3 x ot3 * \n ot3 ot2 ot3 *");

    Build(kBoard);
    HitBy(Slot(1, 1), BlockAt(3, 2).AsAttacker());
    EXPECT_BOARD("ot3 ot3 ot3 * \n ot2 x ot2 * \n ot3 ot3 ot3 *");

    Build(kBoard);
    HitBy(Slot(1, 1), Boomerang());
    EXPECT_BOARD("ot3 ot2 ot3 * \n ot2 x ot2 * \n ot3 ot2 ot3 *");
}

TEST_F(GeneralBlockTest, PreviewIconFollowsTheTargetAndIsForgottenInThePool) {
    Build("b4");
    Block& block = BlockAt(0, 0);
    for (const auto& [target, sprite] :
         {std::pair{"R", "Rocket_b4"}, {"T", "TNT_b4"}, {"B", "b4"}, {"u2", "UFO_b4"}}) {
        block.ChangePreviewIcon(target);
        EXPECT_EQ(block.GetIconSprite().name, sprite);
    }

    Slot(0, 0).DestroyBlock();
    ASSERT_EQ(&BlockFactory::Instance()->GetBlock("b4"), &block);
    block.ChangePreviewIcon("u2");
    EXPECT_EQ(block.GetIconSprite().name, "UFO_b4");
}

}  // namespace
}  // namespace lark::test
