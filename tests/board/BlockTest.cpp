/*
 * Pins down the life of a block on the board: what its cover permits, what returning it to the
 * pool resets, how damage is routed, and how merge, placement and goal-flight animations end.
 * Tests build a board from a text picture, act on a block directly, advance game time by steps,
 * frames or seconds, then compare the board or the block. Blocks are pooled, so a reference stays
 * readable after a return and may later stand for a new block; several tests depend on that. Two
 * derived fixtures add a hidden special and a level with goals.
 */
#include "board/pieces/Block.h"

#include "blocks/effects/EffectFactory.h"
#include "board/matching/BlockEventType.h"
#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "framework/events/SignalManager.h"
#include "level_ui/GoalCollectingData.h"
#include "level_ui/UIIngameTopGoalItem.h"
#include "runtime/audio/Audio.h"
#include "tests/support/BoardTest.h"
#include "tests/support/CountingRandom.h"
#include "tests/support/SpyKinds.h"

namespace lark::test {
namespace {

using testing::ElementsAre;

class BlockTest : public BoardTest {
protected:
    static BlockFactory& factory() { return *BlockFactory::Instance(); }
    static SpecialBlock& MakeSpecial(std::string_view code) {
        return dynamic_cast<SpecialBlock&>(factory().GetBlock(code));
    }
};

TEST_F(BlockTest, ACoverDecidesWhetherItsBlockMatchesAndFalls) {
    // From left to right: a bare block and one under obu match and fall, oro1 still lets its block
    // match but holds it in place, and oac1 stops both. The last column shows that obu gives an ot
    // neither ability.
    Build("b1 b1+obu b1+oro1 b1+oac1 ot+obu");
    const std::pair<bool, bool> matchesAndFalls[] = {
        {true, true}, {true, true}, {true, false}, {false, false}, {false, false}};
    for (int col = 0; const auto& expected : matchesAndFalls) {
        const Block& block = BlockAt(col++, 0);
        EXPECT_EQ(std::pair(block.IsMatchingBlock(), block.IsDropEnableBlock()), expected) << col;
    }
}

TEST_F(BlockTest, GoesBackToThePoolAsNewAndTakesItsCoverAlong) {
    Build("b1+obu \n .");
    Block& block = BlockAt(0, 1);
    const Block& cover = *block.GetBlockCover();
    // The block is put in mid-fall, with changed state, layer and scale, so that each check after
    // the return compares against something that had really been altered.
    StartDrop();
    Step(5);
    block.ChangeState(BLOCK_STATE::ON_DAMAGE);
    block.ChangeLayer("UI", 8);
    block.gameObject().localScale = rt::Vec3::All(2);

    factory().ReturnBlock(block);

    EXPECT_BOARD(".");
    EXPECT_TRUE(block.IsReturnedPool && cover.IsReturnedPool);
    EXPECT_FALSE(block.getConnectedSlot() || block.GetBlockCover());
    EXPECT_EQ((Coordi{block.col, block.row}), (Coordi{-1, -1}));
    EXPECT_EQ(block.currentState, BLOCK_STATE::IDLE);
    EXPECT_EQ(block.currentDropState(), BLOCK_DROP_STATE::IDLE);
    EXPECT_EQ(block.velocity(), 0);
    EXPECT_EQ(block.gameObject().localScale, rt::Vec3::All(1));
    EXPECT_EQ(block.GetCurrentLayer(), "Block");
    EXPECT_EQ(block.GetCurrentSortingOrder(), 0);
}

TEST_F(BlockTest, ABlockThatLostItsSlotDoesNotUnlinkTheNewOccupantOnItsWayOut) {
    Build("b1");
    Block& displaced = BlockAt(0, 0);
    // The slot takes b2 while b1 still stands in it, which pushes b1 out. Returning b1 afterwards
    // must leave the slot's link to b2 alone, or the board would end up empty.
    Slot(0, 0).AddBlock(factory().GetBlock("b2"));
    factory().ReturnBlock(displaced);
    EXPECT_EQ(displaced.getConnectedSlot(), nullptr);
    Settle();
    EXPECT_BOARD("b2");
}

TEST_F(BlockTest, AdoptsTheDropperOfItsTemplate) {
    Build(". \n .");
    // The template already carries a BlockDropper when its Block is added. The count of one at the
    // end shows that the block uses that dropper and does not add a second, and the fall to the
    // lower cell shows that it works.
    runtime().world().RegisterTemplate("GeneralBlock", [](rt::GameObject& object) {
        object.Add<BlockDropper>();
        object.Add<Block>();
    });
    Slot(0, 1).AddBlock(factory().GetBlock("b1"));
    Settle();
    EXPECT_BOARD("b1");
    EXPECT_EQ(BlockAt(0, 0).gameObject().GetAllInChildren<BlockDropper>().size(), 1u);
}

TEST_F(BlockTest, MergingSwingsBackThenEndsOnTheTargetAndInThePool) {
    Build(". . b1");
    Block& block = BlockAt(2, 0);
    std::optional<rt::Vec3> end;
    // The position is read inside the callback, at the moment of arrival. An optional that was
    // never filled compares unequal to any position, so a callback that does not run fails the
    // test too.
    block.MergeToSpecialBlock(Slot(0, 0), [&] { end = block.gameObject().position(); });

    RunSeconds(0.08f);
    // The block starts at x = 2 and its target is at x = 0, so 2.3 means it first backs away by
    // about 0.3.
    EXPECT_NEAR(block.gameObject().localPosition.x, 2.3f, 0.05f);
    RunSeconds(0.4f);
    EXPECT_EQ(end, Slot(0, 0).gameObject().position());
    EXPECT_TRUE(block.IsReturnedPool);
}

TEST_F(BlockTest, WindHitsOncePerAppearanceOfASpecialAndReachesCoversFirst) {
    Build("ot ot+oac1 b1+oac1 b1+oro1 b1", spy::Kinds());
    const auto blowOnAll = [](const Block& special) {
        const Attacker attacker = special.AsAttacker();
        for (int col = 0; col < 5; ++col) BlockAt(col, 0).OnDamageByWindPress(attacker);
        return spy::TakeCalls();
    };
    SpecialBlock& special = MakeSpecial("T_b1");
    // The bare ot is hit itself, the two oac1 covers take the wind for what lies beneath them, and
    // oro1 and the plain b1 record nothing. A second gust from the same special finds every target
    // already served.
    EXPECT_EQ(blowOnAll(special), "ot hit, oac hit, oac hit");
    EXPECT_EQ(blowOnAll(special), "");

    factory().ReturnBlock(special);
    // The pool has to hand out the very same object here. With a different one, the repeated hits
    // would not show that a new appearance counts afresh.
    ASSERT_EQ(&MakeSpecial("T_b1"), &special);
    EXPECT_EQ(blowOnAll(special), "ot hit, oac hit, oac hit");
}

TEST_F(BlockTest, AnItemReachesOnlyTheCoverOfAnIdleSpecial) {
    Build("T_b1+oro1", spy::Kinds());
    auto& special = dynamic_cast<SpecialBlock&>(BlockAt(0, 0));
    special.OnDamageByItem(nullptr);
    // Taking the calls also empties the record, so the later empty string speaks for the running
    // special alone.
    EXPECT_EQ(spy::TakeCalls(), "oro hit");
    special.Run();
    special.OnDamageByItem(nullptr);
    EXPECT_EQ(spy::TakeCalls(), "");
}

TEST_F(BlockTest, ABoomerangsHitReleasesTheSpecialItHeld) {
    Build("T_b1 B_b1 UFO", spy::Kinds());
    Block& special = BlockAt(0, 0);
    special.SetWasBooTargeted(true);
    const Attacker ufo = BlockAt(2, 0).AsAttacker();
    special.OnDamageBy(&ufo);
    // A hit from the UFO leaves the hold in place; the boomerang's own hit is what clears the
    // flag.
    EXPECT_EQ(special.currentDropState(), BLOCK_DROP_STATE::PAUSE);

    const Attacker boomerang = BlockAt(1, 0).AsAttacker();
    special.OnDamageBy(&boomerang);
    EXPECT_FALSE(special.WasBooTargeted());
    Settle();
}

class PlaceEffectTest : public BlockTest {
protected:
    SpecialBlock& PlaceHidden() {
        Build("x", spy::Kinds());
        Slot(0, 0).AddEventListener(BLOCK_EVENT_TYPE::COMBO_CHECK_ON_DROP_ARRIVE,
                                    {this, [this](std::string_view, TileSlot&) { ++checks; }});
        // The special gets its coordinates by hand because it is not in a slot yet; PlaceOnBoard
        // then puts it into the slot at those coordinates. The icon is hidden first so that a test
        // can tell when the effect shows it.
        SpecialBlock& special = MakeSpecial("T_b1");
        special.col = special.row = 0;
        special.HideIcon();
        special.PlaceOnBoard();
        return special;
    }

    void FinishEffect() {
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(RunUntil([] { return EffectFactory::Instance()->NoRemainEffect(); }));
    }

    int checks = 0;
};

TEST_F(PlaceEffectTest, TakesTheSlotAtOnceButShowsAndChecksForAMatchWhenItHasPlayed) {
    const SpecialBlock& special = PlaceHidden();
    EXPECT_BOARD("T_b1");
    EXPECT_EQ(checks, 0);

    FinishEffect();
    EXPECT_TRUE(special.GetIcon()->enabled());
    EXPECT_EQ(checks, 1);
}

TEST_F(PlaceEffectTest, DoesNotShowASpecialThatHasLeftMeanwhile) {
    SpecialBlock& special = PlaceHidden();
    Slot(0, 0).DestroyBlock();
    FinishEffect();
    EXPECT_FALSE(special.gameObject().activeSelf());

    // The second round reuses the pooled object while the effect of its earlier placement is still
    // playing. That effect must not reveal the icon, since the object now stands for T_b2 in
    // another slot. Hiding the icon again makes such a mistake visible.
    SpecialBlock& reused = PlaceHidden();
    Slot(0, 0).DestroyBlock();
    Slot(0, 1).AddBlock(MakeSpecial("T_b2"));
    ASSERT_EQ(&BlockAt(0, 1), &reused);
    reused.HideIcon();
    FinishEffect();
    EXPECT_FALSE(reused.GetIcon()->enabled());
}

class GoalFlightTest : public BlockTest {
protected:
    GoalFlightTest() {
        LevelData level = LevelFromPicture("b1 b1 b2");
        level.goal_data = "b1_5/b3_5/b4_5";
        Build(level);
        SignalManager<GoalCollectingData>::AddListener(
            "Update_goal_block_display",
            {this, [this](const GoalCollectingData& piece) { told.push_back(piece); }});
    }

    std::vector<GoalCollectingData> told;
};

TEST_F(GoalFlightTest, CollectingScoresWhetherOrNotTheBlockIsAGoal) {
    BlockAt(0, 0).CollectGoal(false);
    BlockAt(2, 0).CollectGoal(true);
    EXPECT_EQ(ScoreController::Instance()->Score(), 2000);
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals.at("b1"), 4);
    // The panel hears of neither block: b1 is a goal but was collected with false, and b2 was
    // collected with true but is not a goal.
    EXPECT_THAT(told, testing::IsEmpty());
}

TEST_F(GoalFlightTest, ACopyDipsSwellsAndLandsOnTheIconAfterATenthOfASecondPerUnit) {
    const rt::Vec3 start = Slot(0, 0).gameObject().position();
    // The copy first sinks about 1 below its start, so the rise is 1 + 19 = 20 units, and at 0.1 s
    // per unit the flight lasts the 2 s checked below.
    const rt::Vec3 icon = start + rt::Vec3{0, 19, 0};  // 20 from the lowest dip.
    UIIngameTopGoalItem::goalICons["b1"]->SetPosition(icon);
    CountingRandom::Install();
    const double startedAt = runtime().clock().time();

    BlockAt(0, 0).MoveToGoalIcon();
    const Block& mover = *factory().activatedBlocks().back();
    EXPECT_EQ(mover.code(), "b1");
    EXPECT_EQ(mover.GetCurrentLayer(), "Effect4");

    rt::Vec3 last;
    float lowest = start.y, largest = 0, lastSize = 0;
    while (!mover.IsReturnedPool) {
        ASSERT_TRUE(told.empty() && LevelResultChecker::Instance()->isLockResultPopUp());
        // Position and size are noted before each frame, because landing returns the copy to the
        // pool and sets its scale back to 1. After the loop they hold the last values seen in
        // flight.
        last = mover.gameObject().position();
        lastSize = mover.gameObject().localScale.x;
        lowest = std::min(lowest, last.y);
        largest = std::max(largest, lastSize);
        RunFrames(1);
    }

    EXPECT_NEAR(runtime().clock().time() - startedAt, 2, 0.03);
    EXPECT_LT(lowest, start.y - 0.8f);
    EXPECT_LT(rt::Distance(last, icon), 0.5f);
    EXPECT_NEAR(largest, 1.5f, 0.05f);
    EXPECT_NEAR(lastSize, 0.7f, 0.02f);
    EXPECT_EQ(mover.gameObject().localScale, rt::Vec3::All(1));
    EXPECT_THAT(told, ElementsAre(GoalCollectingData{"b1", -1}));
    EXPECT_EQ(rt::Audio::Current().history().back(), "qz_sfx_ui_in_get_goal");
    EXPECT_FALSE(LevelResultChecker::Instance()->isLockResultPopUp());
    EXPECT_BOARD("b1 b1 b2");
}

TEST_F(GoalFlightTest, WithoutAnIconNoCopyIsMade) {
    BlockAt(2, 0).MoveToGoalIcon();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("no icon for b2")));
    // The three active blocks are those of the board itself. The result popup must not stay locked
    // either, as no landing would come to release it.
    EXPECT_EQ(factory().activatedBlocks().size(), 3u);
    EXPECT_FALSE(LevelResultChecker::Instance()->isLockResultPopUp());
}

}  // namespace
}  // namespace lark::test
