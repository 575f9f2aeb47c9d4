/*
 * Checks the obstacles and covers of the board: how many hits they take, what passes a cover, and
 * when they score, count for a goal and let the turn go on. Tests build a board from a picture,
 * touch a slot by one of three roads (a match beside it, a hit, an item) and then compare board,
 * sounds, effect triggers and score. Many steps come later than the touch, so time is run to just
 * before and just after the moment expected. Three things are kept apart throughout: the goal's
 * count, the piece in flight, and the display being told when it lands. Several tests also put a
 * pooled object to new use while an old step is pending.
 */
#include "blocks/BlockFlamingo.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/obstacles/BlockBrick.h"
#include "blocks/obstacles/Covers.h"
#include "blocks/obstacles/ObstacleRules.h"
#include "blocks/obstacles/Obstacles.h"
#include "blocks/specials/BlockRocket.h"
#include "board/flow/DropController.h"
#include "board/matching/BlockEventType.h"
#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "framework/events/SignalManager.h"
#include "level_ui/GoalCollectingData.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/World.h"
#include "runtime/render/Sprite.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ObstaclesTest : public BoardTest {
protected:
    // The goals count from `goals`; the display is watched.
    void BuildWithGoals(std::string_view picture, std::string goals, int mode = 0) {
        LevelData level = LevelFromPicture(picture);
        level.goal_data = std::move(goals);
        // Zero keeps the game mode that the picture's level came with.
        if (mode) level.game_mode = mode;
        Build(level);
        SignalManager<GoalCollectingData>::AddListener(
            "Update_goal_block_display",
            {this, [this](const GoalCollectingData& piece) { told.push_back(piece.code); }});
        // Sounds() lists what is played from here on, not what an earlier board in the same test
        // left behind.
        rt::Audio::Current().ClearHistory();
    }

    static int Score() { return ScoreController::Instance()->Score(); }
    static int Left(std::string_view goal) {
        return IngameDataStorage::Instance()->collectGoals.at(goal);
    }
    // Pieces that the result checker still waits for, including those that have not taken off yet.
    static std::size_t Flying() {
        return LevelResultChecker::Instance()->collectingEffectObject().size();
    }
    static bool HoldsTheTurn() { return DropController::Instance()->HasDropLock(); }
    static std::vector<std::string> Sounds() {
        const auto& history = rt::Audio::Current().history();
        return {history.begin(), history.end()};
    }
    static std::string Sprite(int col, int row) { return BlockAt(col, row).GetIconSprite().name; }
    static std::string CoverSprite(int col, int row) {
        return Slot(col, row).GetBlockCover()->GetIconSprite().name;
    }
    // The triggers played so far on the effects of that name, in order.
    std::vector<std::string> Triggers(std::string_view effect) const {
        std::vector<std::string> played;
        // An effector adds just its latest trigger, so an effect that is reused within a test
        // shows up once, with its last play.
        for (const Effector* effector : rt::World::Current().FindAll<Effector>()) {
            if (effector->gameObject().name == effect && !effector->currentTrigger.empty()) {
                played.push_back(effector->currentTrigger);
            }
        }
        return played;
    }
    // Counts the match checks asked for on the slot.
    int& WatchChecks(int col, int row) {
        // The listener and the caller both keep this reference. A deque leaves its elements in
        // place when it grows at the end; a vector could move them and leave the references
        // dangling.
        int& checks = checks_.emplace_back(0);
        Slot(col, row).AddEventListener(
            BLOCK_EVENT_TYPE::COMBO_CHECK_ON_DROP_ARRIVE,
            {this, [&checks](std::string_view, TileSlot&) { ++checks; }});
        return checks;
    }

    static bool OnBoard(std::string_view code) {
        // Looks for the text anywhere in the picture, so a short code is also found inside a
        // longer one, as "ot" in "ot3".
        return PictureOfBoard().find(code) != std::string::npos;
    }

    std::vector<std::string> told;

private:
    std::deque<int> checks_;
};

TEST_F(ObstaclesTest, CodesGiveHitPointsAndIcons) {
    Build("och b1");  // A pudding looks at what it lies on when it is laid.
    // A code without a number stands for a fixed number of hit points that depends on the kind: 1
    // for "ot", 4 for "oro", 6 for "opu". The number in the icon follows the hit points, except
    // that wood and cushion drop it at 1.
    const struct {
        const char* code;
        int hp;
        const char* sprite;
    } cases[] = {
        {"ot", 1, "ot"},    {"ot3", 3, "ot3"},   {"ocu", 1, "ocu"},  {"ocu2", 2, "ocu2"},
        {"opo", 1, "opo1"}, {"opo3", 3, "opo3"}, {"oac", 2, "oac2"}, {"oac1", 1, "oac1"},
        {"oro", 4, "oro4"}, {"oro2", 2, "oro2"}, {"opu", 6, "opu6"}, {"opu3", 3, "opu3"},
        {"obr", 5, ""},     {"obg2", 2, ""},
    };
    for (const auto& [code, hp, sprite] : cases) {
        Block& block = BlockFactory::Instance()->GetBlock(code);
        EXPECT_EQ(dynamic_cast<IHPBlock&>(block).GetHP(), hp) << code;
        // Bricks leave the expected sprite empty here; their look depends on their neighbours and
        // has its own test.
        if (*sprite) {
            EXPECT_EQ(block.GetIconSprite().name, sprite) << code;
        }
    }
    // Over an ordinary block a pudding's last two icons end in "_1"; over a cherry they do not.
    Slot(0, 0).AddBlockCover(BlockFactory::Instance()->GetBlock("opu2"));
    Slot(1, 0).AddBlockCover(BlockFactory::Instance()->GetBlock("opu6"));
    // Lowering the hit points from 6 to 2 must change the icon as well, so the two puddings can be
    // compared at the same strength.
    dynamic_cast<IHPBlock&>(*Slot(1, 0).GetBlockCover()).SetHP(2);
    EXPECT_EQ(CoverSprite(0, 0), "opu2");
    EXPECT_EQ(CoverSprite(1, 0), "opu2_1");
}

// What reaches an obstacle past its cover, by each of the three roads.
TEST_F(ObstaclesTest, TheCoverDecidesWhatReachesTheObstacle) {
    enum Road { kAround, kHit, kItem };
    // A rope lets nothing through to the wood, and an item does not even cut it there. A bubble
    // lets a match beside it pass to wood and brick but not to popcorn, and is popped by an item.
    // Acrylic takes the touch itself, from 2 to 1, whatever lies beneath. Pudding is worn by a hit
    // as well as by a match beside it. The flamingo alone is not harmed by a hit.
    const struct {
        const char* before;
        Road road;
        const char* after;
    } cases[] = {
        {"ot2+oro4", kAround, "ot2+oro4"},   {"ot2+oro4", kHit, "ot2+oro4"},
        {"ot2+oro4", kItem, "ot2+oro4"},     {"ot2+obu", kAround, "ot1+obu"},
        {"ot2+oac2", kAround, "ot2+oac1"},   {"ot2+oac2", kHit, "ot2+oac1"},
        {"ocu2+oro4", kAround, "ocu2+oro4"}, {"ocu2+oro4", kHit, "ocu2+oro3"},
        {"ocu2+obu", kItem, "ocu2"},         {"obr3+oro4", kHit, "obr3+oro4"},
        {"obr3+obu", kAround, "obr2+obu"},   {"opo2+obu", kAround, "opo2+obu"},
        {"opo2+oro4", kHit, "opo2+oro4"},    {"opo2+oac2", kHit, "opo2+oac1"},
        {"och+opu3", kHit, "och+opu2"},      {"och+opu3", kAround, "och+opu2"},
        {"brf+oac2", kHit, "brf+oac1"},      {"brf", kHit, "brf"},
    };
    for (const auto& [before, road, after] : cases) {
        Build(before);
        if (road == kAround) Slot(0, 0).OnMatchingAround();
        if (road == kHit) Slot(0, 0).OnDamageBy(nullptr);
        if (road == kItem) Slot(0, 0).OnDamgeByItem(nullptr);
        RunFrames(2);  // A bubble goes in the frame after it pops.
        EXPECT_BOARD(after) << before << " by road " << road;
    }
}

TEST_F(ObstaclesTest, WoodWearsDownAndCountsAtOnceWithoutAFlight) {
    BuildWithGoals("ot3", "ot_2");
    // Three hit points take three touches. The first two change just the icon, and the third, a
    // hit, clears the slot and brings the score and the count.
    for (const char* sprite : {"ot2", "ot"}) {
        Slot(0, 0).OnMatchingAround();
        EXPECT_EQ(Sprite(0, 0), sprite);
    }
    EXPECT_EQ(Score(), 0);
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_BOARD(".");
    EXPECT_EQ(Score(), 1300);
    EXPECT_EQ(Left("ot"), 1);
    EXPECT_THAT(told, ElementsAre("ot"));
    EXPECT_EQ(Flying(), 0u);
    EXPECT_THAT(Sounds(), ElementsAre("qz_sfx_ob_wood_block", "qz_sfx_ob_wood_block",
                                      "qz_sfx_ob_wood_block"));
    EXPECT_FALSE(Triggers("FX_WoodB").size());  // It plays no trigger; it is shown.
    EXPECT_TRUE(rt::World::Current().FindByName("FX_WoodB"));
}

TEST_F(ObstaclesTest, AWoodUnderARopeSoundsButNeitherChanges) {
    Build("ot2+oro4");
    Slot(0, 0).OnMatchingAround();
    EXPECT_BOARD("ot2+oro4");
    // The wood answers the match beside it with its sound, although the rope keeps it from losing
    // a hit point.
    EXPECT_THAT(Sounds(), ElementsAre("qz_sfx_ob_wood_block"));
}

// A last move's cushion must not end the level on the lost road: it is counted, and its piece
// waits with the result checker, from the moment it dies.
TEST_F(ObstaclesTest, CushionCountsWhenItDiesAndItsPieceFliesHalfASecondLater) {
    BuildWithGoals("ocu2 b1", "ocu_1");
    Slot(0, 0).OnMatchingAround();
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_THAT(Triggers("FX_Dotori"), ElementsAre("Dotori2", "Dotori1"));
    // The cushion is off the board at once, but its slot stays closed while the effect plays.
    EXPECT_BOARD("x b1");
    EXPECT_EQ(Score(), 1300);
    EXPECT_EQ(Left("ocu"), 0);
    EXPECT_EQ(Flying(), 1u);
    EXPECT_FALSE(Slot(0, 0).IsOpen());

    RunSeconds(0.4f);
    // The flying piece is the block the factory handed out last. It exists already but stays
    // hidden until about half a second has passed.
    const Block* piece = BlockFactory::Instance()->activatedBlocks().back();
    EXPECT_FALSE(piece->gameObject().activeSelf());
    EXPECT_THAT(told, IsEmpty());
    RunSeconds(0.2f);
    EXPECT_TRUE(piece->gameObject().activeSelf());
    EXPECT_TRUE(RunUntil([this] { return !told.empty(); }));
    EXPECT_EQ(Flying(), 0u);
}

TEST_F(ObstaclesTest, ToasterAsOnlyGoalCountsAtOnceAndHoldsTheTurnForItsLastToast) {
    BuildWithGoals("oto b1", "oto_2");
    Slot(0, 0).OnMatchingAround();
    // The goal still needs one more toast, so nothing has to hold the turn yet; the hit that
    // brings the count to 0 does.
    EXPECT_FALSE(HoldsTheTurn());
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_EQ(Left("oto"), 0);
    EXPECT_TRUE(HoldsTheTurn());
    EXPECT_THAT(Sounds(), ElementsAre("qz_sfx_ob_toaster", "qz_sfx_ob_toaster"));
    // A toaster is not used up by hits; it stays on the board even when its goal is reached.
    EXPECT_BOARD("oto b1");

    RunSeconds(1.0f);
    EXPECT_TRUE(HoldsTheTurn());
    EXPECT_EQ(Flying(), 0u);
    // Both toasts take off between 1.0 s and 1.15 s, and the turn is released by then. The display
    // hears of them only when they land.
    RunSeconds(0.15f);
    EXPECT_FALSE(HoldsTheTurn());
    EXPECT_EQ(Flying(), 2u);
    EXPECT_THAT(told, IsEmpty());
    EXPECT_TRUE(RunUntil([this] { return told.size() == 2; }));
    EXPECT_EQ(Flying(), 0u);
    EXPECT_EQ(Score(), 0);
}

TEST_F(ObstaclesTest, ToasterThatIsNoGoalOnlyToastsInPlaceAndAPaneOnItStaysWhole) {
    Build("oto+oac2");
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_TRUE(rt::World::Current().FindByName("FX_ToasterA"));
    // Longer than the 1.15 s by which a goal's toasts are in flight, so an effect for the second
    // stage would have appeared by now.
    RunSeconds(1.3f);
    EXPECT_FALSE(rt::World::Current().FindByName("FX_ToasterB"));
    EXPECT_BOARD("oto+oac2");
    EXPECT_FALSE(BlockAt(0, 0).GetIcon() == nullptr);
}

TEST_F(ObstaclesTest, BricksLookLikeOneWallOfEitherColour) {
    // The first three bricks form one wall although the third has another colour; the picture's
    // name joins the brick's own code with its place in the wall. The block b1 ends the wall, so
    // the last brick stands alone.
    Build("obr5 obr5 obg2 b1 obr1");
    const auto look = [](int col) {
        return dynamic_cast<BlockBrick&>(BlockAt(col, 0))
            .IdleObject()
            ->Get<rt::SpriteRenderer>()
            ->sprite.name;
    };
    EXPECT_EQ(look(0), "obr5_left");
    EXPECT_EQ(look(1), "obr5_mid");
    EXPECT_EQ(look(2), "obg2_right");
    EXPECT_EQ(look(4), "obr1_only");
}

TEST_F(ObstaclesTest, ABrokenBrickTakesItsColourAlongTheWallATenthOfASecondAStep) {
    Build("obr1 obr5 obr5 obr5 obr5 obg5 \n obr5 b1 . . . .");
    // Slot(0, 1) is the upper left corner. After 0.1 s its two neighbours go, to the right and
    // below, whatever hit points they have left; the rest of the upper row follows one by one
    // until 0.4 s. The brick of the other colour stays.
    Slot(0, 1).OnDamageBy(nullptr);
    EXPECT_BOARD(". obr5 obr5 obr5 obr5 obg5 \n obr5 b1 . . . .");
    EXPECT_TRUE(HoldsTheTurn());
    RunSeconds(0.1f);
    EXPECT_BOARD(". . obr5 obr5 obr5 obg5 \n . b1 . . . .");
    RunSeconds(0.35f);
    EXPECT_BOARD(". . . . . obg5 \n . b1 . . . .");
    EXPECT_FALSE(HoldsTheTurn());
    // One brick that was hit, four to its right and one below it make six, at 300 each.
    EXPECT_EQ(Score(), 6 * 300);
    EXPECT_EQ(std::ranges::count(Sounds(), "qz_sfx_ob_brick_wall_2"), 6);
    EXPECT_TRUE(rt::World::Current().FindByName("FX_BrickB"));
}

TEST_F(ObstaclesTest, ABrickUnderARopeIgnoresHitsButNotTheChain) {
    Build("obr2 obr4+oro4");
    Slot(1, 0).OnDamageBy(nullptr);
    // The hit changes neither brick nor rope, and the sounds checked below show that it was silent
    // as well.
    EXPECT_BOARD("obr2 obr4+oro4");
    Slot(0, 0).OnMatchingAround();
    Slot(0, 0).OnMatchingAround();
    EXPECT_THAT(Sounds(), ElementsAre("qz_sfx_ob_brick_wall", "qz_sfx_ob_brick_wall_2"));
    // One step of the chain, 0.1 s, has passed: it takes the second brick with all its hit points,
    // and the rope on it goes too.
    RunSeconds(0.15f);
    EXPECT_BOARD(". .");
}

TEST_F(ObstaclesTest, PopcornBurstsHitTheObstaclesAroundItHalfASecondLater) {
    Build("ot2 b1 opo1 \n b2 opo3 b3");
    // Three matches beside it use up the three hit points. The burst also reaches diagonally: the
    // wood at the upper left and the popcorn at the upper right are both within its range, while
    // ordinary blocks are spared.
    Slot(1, 0).OnMatchingAround();
    Slot(1, 0).OnMatchingAround();
    EXPECT_EQ(Sprite(1, 0), "opo1");
    Slot(1, 0).OnMatchingAround();
    EXPECT_THAT(Triggers("FX_Popcorn"), ElementsAre("popcorn_lv3", "popcorn_lv2", "popcorn_lv1"));
    EXPECT_EQ(Sounds().back(), "qz_sfx_ob_popcorn_ending");
    EXPECT_BOARD("ot2 b1 opo1 \n b2 x b3");
    // The turn is held from the burst on, because the hits on the neighbours are still to come.
    EXPECT_TRUE(HoldsTheTurn());

    RunSeconds(0.45f);
    EXPECT_BOARD("ot2 b1 opo1 \n b2 x b3");
    RunSeconds(0.1f);
    EXPECT_BOARD(". x x \n ot1 b1 x \n b2 x b3");
    // The second burst reaches the first one's old slot, which is empty, and the blocks.
    RunSeconds(0.6f);
    EXPECT_FALSE(HoldsTheTurn());
    EXPECT_BOARD("ot1 b1 . \n b2 . b3");
    EXPECT_EQ(Score(), 0);
}

TEST_F(ObstaclesTest, APopcornGoalCountsWhenItBurstsAndLandsLater) {
    BuildWithGoals("opo1 b1", "opo_3");
    Slot(0, 0).OnDamageBy(nullptr);
    // The count falls with the burst, from 3 to 2, and the piece is known to the result checker at
    // once; the display has to wait for the landing.
    EXPECT_EQ(Left("opo"), 2);
    EXPECT_EQ(Flying(), 1u);
    RunSeconds(0.4f);
    EXPECT_THAT(told, IsEmpty());
    EXPECT_TRUE(RunUntil([this] { return !told.empty(); }));
    EXPECT_EQ(Flying(), 0u);
    EXPECT_EQ(Score(), 0);
}

// A hit popcorn waits in place while its effect plays; the effect's end must not let another
// popcorn go that the pool has handed out meanwhile.
TEST_F(ObstaclesTest, APopcornsRestartSkipsAPopcornThatWasReturnedMeanwhile) {
    Build("opo2 b1 b2");
    Block* popcorn = &BlockAt(0, 0);
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_EQ(popcorn->currentDropState(), BLOCK_DROP_STATE::PAUSE);
    Slot(0, 0).DestroyBlock();
    Slot(2, 0).ChangeBlock(BlockFactory::Instance()->GetBlock("opo2"));
    ASSERT_EQ(&BlockAt(2, 0), popcorn);
    // The popcorn now belongs to another slot and is paused for a reason of its own. The first
    // hit's effect ends within the 0.6 s below and must not undo this pause.
    popcorn->DropPause();

    RunSeconds(0.6f);
    EXPECT_EQ(popcorn->currentDropState(), BLOCK_DROP_STATE::PAUSE);
}

TEST_F(ObstaclesTest, AcrylicCracksThenGoesAndItsBlockIsCheckedWhenItHasShattered) {
    BuildWithGoals("b1+oac2", "oac_2");
    int& checks = WatchChecks(0, 0);
    Slot(0, 0).OnMatchingAround();
    EXPECT_EQ(CoverSprite(0, 0), "oac1");
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_BOARD("b1");
    EXPECT_THAT(Triggers("FX_Acrylic"), ElementsAre("Acrylic2", "Acrylic1"));
    EXPECT_THAT(Sounds(), ElementsAre("qz_sfx_ob_acryl_crack", "qz_sfx_ob_acryl_remove"));
    // The display is told as soon as the pane is gone, without a flight.
    EXPECT_THAT(told, ElementsAre("oac"));
    // The block is free, but matching it must wait until the pane has shattered; the turn is held
    // for just that long.
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(HoldsTheTurn());
    EXPECT_TRUE(RunUntil([&] { return checks == 1; }));
    EXPECT_FALSE(HoldsTheTurn());
    EXPECT_EQ(Score(), 0);
}

TEST_F(ObstaclesTest, ABubbleHitByTwoRocketsPopsOnceAndItsBlockIsCheckedHalfASecondLater) {
    BuildWithGoals("b1+obu b2", "obu_2");
    int& checks = WatchChecks(0, 0);
    Slot(0, 0).OnDamageBy(nullptr);
    // The bubble is still there in this frame, so the second hit finds it already popping: one
    // sound, and one off the goal.
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_THAT(Sounds(), ElementsAre("qz_sfx_ob_bubble"));
    RunFrames(1);
    EXPECT_BOARD("b1 b2");
    EXPECT_EQ(Left("obu"), 1);
    EXPECT_FALSE(Slot(0, 0).IsOpen());
    // The check comes between 0.45 s and 0.55 s after the pop, and the slot and the turn are held
    // until then.
    RunSeconds(0.45f);
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(HoldsTheTurn());
    RunSeconds(0.1f);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(HoldsTheTurn());
    // The pop's effect runs longer than the lock; by now, more than a second after the hit, it has
    // gone back to the factory.
    RunSeconds(0.6f);
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
}

TEST_F(ObstaclesTest, ABubbleFallsWithItsBlockAndLandsWithoutBouncing) {
    Build("b1+obu \n .");
    Settle();
    EXPECT_BOARD("b1+obu");
    EXPECT_THAT(Triggers("FX_Bubble"), ElementsAre("BubbleDropEnd"));
}

// Its last cut holds the block for as long as the slot is locked, and no longer.
TEST_F(ObstaclesTest, RopeIsCutFourTimesAndItsBlockFallsAfterTheLock) {
    BuildWithGoals("b1+oro4 \n .", "oro_1");
    int& checks = WatchChecks(0, 1);
    // Each cut plays two sounds, of which the first cut has a different opening one, and a trigger
    // that carries the hit points it found.
    for (int cut = 0; cut < 4; ++cut) Slot(0, 1).OnMatching();
    EXPECT_THAT(Sounds(), ElementsAre("qz_sfx_ob_rope_1", "qz_sfx_ob_rope", "qz_sfx_ob_rope_2",
                                      "qz_sfx_ob_rope", "qz_sfx_ob_rope_2", "qz_sfx_ob_rope",
                                      "qz_sfx_ob_rope_2", "qz_sfx_ob_rope"));
    EXPECT_THAT(Triggers("FX_Tick"), ElementsAre("Tick4", "Tick3", "Tick2", "Tick1"));
    EXPECT_EQ(Score(), 300);
    EXPECT_THAT(told, ElementsAre("oro"));
    // Unlike the block under acrylic, this one is checked at the moment of the last cut, while its
    // slot is still locked.
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(Slot(0, 1).IsOpen());

    StartDrop();
    RunSeconds(0.6f);
    EXPECT_BOARD("b1 \n .");
    Settle();
    EXPECT_BOARD("b1");
    EXPECT_EQ(checks, 1);
}

// The finish of the last cut holds the turn until it has run, and lets go once: a hold that another
// step has on the same slot stays.
TEST_F(ObstaclesTest, TheRopesLastCutHoldsTheTurnUntilItsFinishHasRunAndLetsGoOnce) {
    Build("b1+oro1");
    Slot(0, 0).OnMatching();
    RunSeconds(0.75f);
    // At 0.75 s the finish is still to come: the block's icon stays hidden and the turn is held.
    EXPECT_TRUE(HoldsTheTurn());
    EXPECT_FALSE(BlockAt(0, 0).GetIcon()->enabled());

    // A second hold on the same slot. The holds are counted, so the rope's release takes away its
    // own and leaves this one, and the turn is free only after the release below.
    obstacle::HoldTheTurn(Slot(0, 0));
    RunSeconds(0.1f);
    EXPECT_TRUE(BlockAt(0, 0).GetIcon()->enabled());
    EXPECT_TRUE(HoldsTheTurn());
    obstacle::ReleaseTheTurn(Slot(0, 0));
    EXPECT_FALSE(HoldsTheTurn());
}

// A pooled piece that has gone back and come out again elsewhere is no longer the one a later step
// was about: the step leaves it alone.
TEST_F(ObstaclesTest, LaterStepsSkipARopeOrBlockThatWasReturnedMeanwhile) {
    Build("b1+oro1 b2 b3");
    Block* rope = Slot(0, 0).GetBlockCover();
    Block* block = &BlockAt(0, 0);
    int& checks = WatchChecks(2, 0);
    Slot(0, 0).OnMatching();  // The rope goes to the pool at once; its finish comes 0.8 s later.
    Slot(0, 0).DestroyBlock();
    BlockFactory& factory = *BlockFactory::Instance();
    // The same rope object now covers another block with 4 hit points instead of the 1 it had. The
    // finish of its last cut, still pending, must not touch it.
    Slot(1, 0).AddBlockCover(factory.GetBlock("oro4"));
    Slot(2, 0).ChangeBlock(factory.GetBlock("b1"));
    ASSERT_EQ(Slot(1, 0).GetBlockCover(), rope);
    ASSERT_EQ(&BlockAt(2, 0), block);
    // Makes a stray step visible: if the old finish took this for its own block, the icon would be
    // switched on again.
    block->HideIcon();

    RunSeconds(0.9f);
    EXPECT_BOARD(". b2+oro4 b1");
    EXPECT_FALSE(block->GetIcon()->enabled());
    EXPECT_EQ(checks, 0);
    // Skipping the steps that concern the returned pieces must not skip the release, or the turn
    // would never go on.
    EXPECT_FALSE(HoldsTheTurn());
}

TEST_F(ObstaclesTest, ABubblesLaterStepsSkipABlockThatWasReturnedMeanwhile) {
    BuildWithGoals("b1+obu b2", "obu_2");
    Block* block = &BlockAt(0, 0);
    Slot(0, 0).OnDamageBy(nullptr);
    RunFrames(1);  // The bubble has gone; its block shows again when the pop has played, 1 s later.
    Slot(0, 0).DestroyBlock();
    Slot(1, 0).ChangeBlock(BlockFactory::Instance()->GetBlock("b1"));
    ASSERT_EQ(&BlockAt(1, 0), block);
    block->HideIcon();

    RunSeconds(1.1f);
    EXPECT_FALSE(block->GetIcon()->enabled());
    // The pop was counted before the block went back, and the abandoned steps do not count it
    // again.
    EXPECT_EQ(Left("obu"), 1);
    EXPECT_FALSE(HoldsTheTurn());
}

TEST_F(ObstaclesTest, PuddingOnACherryTakesSixHitsThenCollectsTheCherry) {
    BuildWithGoals("och+opu6", "och_1");
    // Five matches take the pudding from 6 to 1, and each trigger carries the hit points from
    // before its touch.
    for (int hit = 0; hit < 5; ++hit) Slot(0, 0).OnMatchingAround();
    EXPECT_THAT(Triggers("FX_Pudding"),
                ElementsAre("Pudding6", "Pudding5", "Pudding4", "Pudding3", "Pudding2"));
    EXPECT_EQ(std::ranges::count(Sounds(), "qz_sfx_ob_pudding"), 5);
    rt::Audio::Current().ClearHistory();
    Slot(0, 0).OnDamageBy(nullptr);
    // The last hit plays no further pudding trigger and has a sound of its own. Pudding and cherry
    // leave together, and the goal counted is the cherry's.
    EXPECT_EQ(Triggers("FX_Pudding").size(), 5u);
    EXPECT_THAT(Sounds(), ElementsAre("qz_sfx_ob_pudding_2"));
    EXPECT_BOARD(".");
    EXPECT_EQ(Score(), 1300);
    EXPECT_EQ(Left("och"), 0);
    EXPECT_EQ(Flying(), 1u);
    EXPECT_TRUE(RunUntil([this] { return !told.empty(); }));
    EXPECT_EQ(Flying(), 0u);
}

TEST_F(ObstaclesTest, PuddingOnABlockFreesItAndChecksItThirtyFramesLater) {
    Build("b1+opu3");
    int& checks = WatchChecks(0, 0);
    for (int hit = 0; hit < 3; ++hit) Slot(0, 0).OnMatchingAround();
    // Over an ordinary block the triggers for 3 and 2 end in "_1", as the icons do over such a
    // block; the last one has no such ending.
    EXPECT_THAT(Triggers("FX_Pudding"), ElementsAre("Pudding3_1", "Pudding2_1", "Pudding1"));
    EXPECT_EQ(std::ranges::count(Sounds(), "qz_sfx_ob_pudding"), 2);
    EXPECT_BOARD("b1");
    EXPECT_EQ(Score(), 300);
    EXPECT_TRUE(HoldsTheTurn());
    // After 29 frames the check must still be out; two more cover the thirtieth with one frame to
    // spare.
    RunFrames(29);
    EXPECT_EQ(checks, 0);
    RunFrames(2);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(HoldsTheTurn());
}

TEST_F(ObstaclesTest, ACherryThatIsNoGoalLeavesWithoutAFlight) {
    Build("och+opu1");
    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_BOARD(".");
    // The goal's cherry brought 1300 in the test before last; without a goal 300 remain.
    EXPECT_EQ(Score(), 300);
    EXPECT_FALSE(rt::World::Current().FindByName("FX_PuddingCollect"));
}

// Water stops a falling flamingo wherever it lies, so it must arrive there too.
TEST_F(ObstaclesTest, AFlamingoArrivesAtTheBottomOnWaterOrAboveAHole) {
    // The first row of a picture is the top one. The flamingo starts there and must be counted on
    // the plain bottom, on water with or without further slots below it, and above the hole "#".
    const char* kBoards[] = {
        "brf \n .", "brf \n .@tw", "brf \n .@tw \n .@tw", "brf \n .@tw \n .", "brf \n . \n #",
    };
    for (const char* board : kBoards) {
        BuildWithGoals(board, "brf_2", GameDefine::BRING_DOWN_MODE);
        Settle();
        EXPECT_EQ(Left("brf"), 1) << board;
        EXPECT_EQ(Score(), 1000) << board;
        EXPECT_TRUE(RunUntil([this] { return !told.empty(); })) << board;
        EXPECT_FALSE(OnBoard("brf")) << board;
    }
}

TEST_F(ObstaclesTest, AFlamingoLeavesAfterItsSplashAndLandsAfterItsFlight) {
    BuildWithGoals("brf \n .@tw \n b2", "brf_3", GameDefine::BRING_DOWN_MODE);
    StartDrop();
    // The count must not change before the drop has taken a step; it falls from 3 to 2 when the
    // flamingo reaches the water above the b2.
    const int steps = StepUntil([] { return Left("brf") == 2; });
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(HoldsTheTurn());
    EXPECT_THAT(Sounds(), testing::Contains("qz_sfx_ob_bring_duck"));
    // Although already counted, it stays on the board for about 0.8 s while it splashes; only then
    // does its flight begin.
    RunSeconds(0.75f);
    EXPECT_TRUE(OnBoard("brf"));
    RunSeconds(0.1f);
    EXPECT_FALSE(OnBoard("brf"));
    EXPECT_EQ(Flying(), 1u);
    EXPECT_THAT(told, IsEmpty());
    RunSeconds(1);
    EXPECT_THAT(told, ElementsAre("brf"));
    EXPECT_EQ(Flying(), 0u);
}

TEST_F(ObstaclesTest, AFlamingoOnABlockOrNoGoalStays) {
    BuildWithGoals("brf \n b1", "brf_1", GameDefine::BRING_DOWN_MODE);
    Settle();
    // The block beneath keeps it from arriving, so nothing is counted although it is a goal.
    EXPECT_BOARD("brf \n b1");
    EXPECT_EQ(Left("brf"), 1);

    BuildWithGoals("brf \n .@tw", "b1_1", GameDefine::BRING_DOWN_MODE);
    Settle();
    // Here it does reach the water, but it is not among the goals, so it neither leaves nor
    // scores.
    EXPECT_BOARD("brf@tw");
    EXPECT_EQ(Score(), 0);
}

}  // namespace
}  // namespace lark::test
