/*
 * Tries out a single board slot on tiny boards: its locks, the sorting of its contents, its
 * covers, and which piece a match or hit reaches. The tile factory follows at the end. Many tests
 * build with spy kinds, which log the calls they receive; taking the log also empties it, so an
 * expected text covers only what happened since the last take.
 */
#include "board/model/TileSlot.h"

#include "blocks/effects/EffectFactory.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileFactory.h"
#include "board/pieces/BlockFactory.h"
#include "framework/core/TimeManager.h"
#include "tests/support/BoardTest.h"
#include "tests/support/SpyKinds.h"

namespace lark::test {
namespace {

class TileSlotTest : public BoardTest {
protected:
    static Block& Make(std::string_view code) { return BlockFactory::Instance()->GetBlock(code); }

    // Measured on the runtime's own clock, from the moment of the call.
    double SecondsUntilOpen(const TileSlot& slot) {
        const double start = runtime().clock().time();
        EXPECT_TRUE(RunUntil([&] { return slot.IsOpen(); }));
        return runtime().clock().time() - start;
    }

    // The piece needs a sprite renderer on its own object; the result reads like "UI 7".
    static std::string Sorting(const rt::Behaviour& piece) {
        const auto& icon = *piece.gameObject().Get<rt::SpriteRenderer>();
        return rt::Format("{0} {1}", icon.sortingLayer, icon.sortingOrder);
    }
};

TEST_F(TileSlotTest, SlotsAreNamedAfterTheirCellAndChequered) {
    Build("b1");
    EXPECT_EQ(Slot(3, 5).gameObject().name, "3_5");
    // The sum of column and row picks the background: 3 + 5 is even and gives bg1, 0 + 1 is odd
    // and gives bg2.
    EXPECT_EQ(Slot(3, 5).innterTile->sprite, Slot(3, 5).bg1);
    EXPECT_EQ(Slot(0, 1).innterTile->sprite, Slot(0, 1).bg2);
    EXPECT_EQ(BlockAt(0, 0).gameObject().name, "0_0");
}

TEST_F(TileSlotTest, ATimedLockIsOnlyEverExtended) {
    Build(".");
    TileSlot& slot = Slot(0, 0);
    slot.LockByTime(0.45f);
    slot.LockByTime(0.1f);
    // The shorter second lock changes nothing. The slot opens at 0.5 rather than 0.45 because a
    // timed lock ends on a tick, and the tolerance is narrow enough to tell the two apart.
    EXPECT_NEAR(SecondsUntilOpen(slot), 0.5, 0.03);
    EXPECT_FALSE(TimeManager::Contain("0_0"));

    slot.LockByTime(0.3f);
    RunSeconds(0.2f);
    // The new time counts from this call and is not added to the 0.1 seconds still left.
    slot.LockByTime(0.45f);
    EXPECT_NEAR(SecondsUntilOpen(slot), 0.5, 0.03);
}

TEST_F(TileSlotTest, OpeningASlotDuringATimedLockLastsOnlyUntilTheNextTick) {
    Build(".");
    Slot(0, 0).LockByTime(1);
    Slot(0, 0).AddBlock(Make("b1"));
    EXPECT_TRUE(Slot(0, 0).IsOpen());
    // Long enough for a tick, while most of the second's lock is still to run, so the tick locks
    // the slot again.
    RunSeconds(0.15f);
    EXPECT_EQ(Slot(0, 0).currentState, TILE_SLOT_STATE::LOCK);
}

TEST_F(TileSlotTest, PipesAndHolesStayWhatTheyAre) {
    Build("| # .");
    // The lock runs out after the slot has gone to sleep and must not wake it: the picture shows
    // it as a pipe in the end.
    Slot(2, 0).LockByTime(0.5f);
    Slot(2, 0).Sleep();
    for (int col = 0; col < 2; ++col) {
        Slot(col, 0).Lock();
        Slot(col, 0).LockByTime(0.1f);
        Slot(col, 0).UnLock();
    }
    RunSeconds(1);
    EXPECT_BOARD("| # |");
}

TEST_F(TileSlotTest, ALockDoesNotOutliveItsSlotIntoTheNextLevel) {
    auto& slot = Spawn<TileSlot>();
    slot.setCoordi({3, 5});
    slot.LockByTime(5);
    slot.gameObject().DestroyNow();
    // The timer is kept under the slot's name, so one left behind would meet the slot of the same
    // cell in the next level.
    EXPECT_FALSE(TimeManager::Contain("3_5"));
}

TEST_F(TileSlotTest, LiftsItsContentsAndPutsThemBackOnTheirKindsLayers) {
    Build("b1+oro1@tw~th1");
    TileSlot& slot = Slot(0, 0);
    const auto sortings = [&] {
        return std::vector{Sorting(*slot.GetConnectedTile()),
                           Sorting(*slot.GetConnectedTileCover()), Sorting(*slot.getBlock()),
                           Sorting(*slot.GetBlockCover())};
    };
    const std::vector<std::string> resting = sortings();

    // Lifted twice before being put back once: the way back must lead to the resting layers, not
    // to the first lift. The tile itself stays put, and what lies on it is stacked from the given
    // order upwards, 6 becoming 7, 8 and 9.
    slot.ChangeAllObjectLayer("Effect", 1);
    slot.ChangeAllObjectLayer("UI", 6);
    EXPECT_THAT(sortings(), testing::ElementsAre(resting[0], "UI 7", "UI 8", "UI 9"));
    slot.ChangeAllObjectPrevLayer();
    EXPECT_EQ(sortings(), resting);
}

TEST_F(TileSlotTest, ACoverOnAnEmptySlotGetsABlockAndAnythingElseIsRefused) {
    Build("x .");
    Slot(0, 0).AddBlockCover(Make("oro2"));
    EXPECT_THROW(Slot(1, 0).AddBlockCover(Make("ot")), rt::Error);
    Settle();
    EXPECT_BOARD("?+oro2 .");
}

TEST_F(TileSlotTest, TheHintGlowIsTakenOnceAndGivenBack) {
    Build("b1");
    Slot(0, 0).AddAdjacencySpecialBlockEffect();
    Slot(0, 0).AddAdjacencySpecialBlockEffect();
    EXPECT_TRUE(Slot(0, 0).HasAdjacencySpecialBlockEffect());
    // One removal undoes both calls above. Had the second taken another effect, it would still be
    // out and the last check would fail.
    Slot(0, 0).RemoveAdjacencySpecialBlockEffect();
    EXPECT_FALSE(Slot(0, 0).HasAdjacencySpecialBlockEffect());
    EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
}

TEST_F(TileSlotTest, MatchesAndHitsReachTheRightPiece) {
    struct Case {
        const char* content;
        const char* match;
        const char* matchAround;
        const char* hit;
        const char* item;
    };
    // A th cover lies under every content, hence "th hit" even for the empty slot. With oro on the
    // block, a match or hit stops at oro and neither b1 nor th hears of it; with oac, a match does
    // nothing but one beside it is felt. On ot+oro1 the match goes to oro, yet a match nearby
    // still reaches ot.
    const Case cases[] = {
        {".", "th hit", "", "th hit", "th hit"},
        {"b1", "th hit, b1 matched", "", "th hit, b1 hit", "th hit, b1 item"},
        {"b1+oro1", "oro matched", "", "oro hit", "oro item"},
        {"b1+oac1", "", "oac around", "oac hit", "oac item"},
        {"ot", "ot matched", "ot around", "ot hit", "ot item"},
        {"ot+oac1", "", "oac around", "oac hit", "oac item"},
        {"ot+oro1", "oro matched", "ot around", "oro hit", "oro item"},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.content);
        Build(std::string(expected.content) + "~th1", spy::Kinds());
        TileSlot& slot = Slot(0, 0);
        slot.Lock();  // Keeps no hit out.

        slot.OnMatching();
        EXPECT_EQ(spy::TakeCalls(), expected.match);
        slot.OnMatchingAround();
        EXPECT_EQ(spy::TakeCalls(), expected.matchAround);
        slot.OnDamageBy(nullptr);
        EXPECT_EQ(spy::TakeCalls(), expected.hit);
        slot.OnDamgeByItem(nullptr);
        EXPECT_EQ(spy::TakeCalls(), expected.item);
    }
}

TEST_F(TileSlotTest, SomeHitsSpareTheBlockOrTheTileCover) {
    Build("UFO b1@tw~th1", spy::Kinds());
    auto& ufo = dynamic_cast<BlockUFO&>(BlockAt(0, 0));
    // A UFO's own hit must not set it off. The copy with the next id stands for a different
    // attacker, although it comes from the same object.
    const Attacker own = ufo.AsAttacker();
    HitBy(Slot(0, 0), own);
    EXPECT_FALSE(ufo.isRun());
    Attacker another = own;
    ++another.id;  // Another appearance of the same pooled object.
    HitBy(Slot(0, 0), another);
    EXPECT_TRUE(ufo.isRun());
    Settle();
    // Throws away what the UFO's run has logged, so the checks below see only their own hits.
    spy::TakeCalls();

    TileSlot& slot = Slot(1, 0);
    // A hit coming from the slot's own tile spares the cover on that tile but still reaches the
    // block.
    slot.OnDamageBy(*slot.GetConnectedTile());
    EXPECT_EQ(spy::TakeCalls(), "b1 hit");
    slot.Sleep();
    slot.OnDamgeByItem(nullptr);
    // Asleep, the slot passes the item's hit to the tile cover and leaves the block out.
    EXPECT_EQ(spy::TakeCalls(), "th hit");
}

TEST_F(TileSlotTest, OnlyABoomerangFreesItsTargetAndOnlyAFrameLater) {
    Build("ot B_b1 T_b1", spy::Kinds());
    TileSlot& slot = Slot(0, 0);
    slot.isAlreadyBoomerangTarget = true;

    HitBy(slot, BlockAt(2, 0).AsAttacker());
    // Time enough for the first hit to free the target if it could; the check after the
    // boomerang's hit would then find the flag already cleared.
    RunFrames(2);
    HitBy(slot, BlockAt(1, 0).AsAttacker());
    EXPECT_TRUE(slot.isAlreadyBoomerangTarget);
    RunFrames(1);
    EXPECT_FALSE(slot.isAlreadyBoomerangTarget);
}

TEST_F(TileSlotTest, SplashIsLaidOnceAndOnlyUnderWhatCanBeMatched) {
    LevelData level = LevelFromPicture("b1 x UFO b1@tsp b1+oro1 ot brf | #");
    level.game_mode = GameDefine::SPLASH_MODE;
    level.goal_data = "tsp_1";
    Build(level, spy::Kinds());
    // Set after building, so the count starts from 10 and not from the level's own goal.
    IngameDataStorage::Instance()->SetSplashGoalCount(10);

    for (int col = 0; col < GameDefine::MAX_COL; ++col) Slot(col, 0).AddSplashTile();

    EXPECT_BOARD("b1@tsp x@tsp UFO@tsp b1@tsp b1+oro ot brf | #");
    // Three slots gain a splash: b1, the empty one and the UFO, so 10 falls to 7. The slot that
    // already had one is not counted again.
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals.at("tsp"), 7);
}

TEST_F(TileSlotTest, AWildChangeMovesAMatchingCoverAndReturnsAnyOther) {
    Build("b1+oro1 b1+oac1 UFO", spy::Kinds());
    // The matching cover takes a hit and then sits on the new b2, while the other cover below goes
    // away without being hit.
    Slot(0, 0).ChangeBlockByWild(BlockAt(2, 0).AsAttacker(), Make("b2"));
    EXPECT_EQ(spy::TakeCalls(), "oro hit");
    Slot(1, 0).ChangeBlockByWild(BlockAt(2, 0).AsAttacker(), Make("b3"));
    EXPECT_EQ(spy::TakeCalls(), "");

    Settle();
    EXPECT_BOARD("b2+oro b3 UFO");
}

using TileFactoryTest = BoardTest;

TEST_F(TileFactoryTest, CodesLoseOnlyTheParametersOfSofasAndCovers) {
    // After th a single digit is cut off but two are kept, as th3 and th12 show. A sofa code keeps
    // its digit and loses the part from the x on.
    const std::pair<const char*, const char*> cases[] = {
        {"tsf2x21", "tsf2"}, {"tsf4", "tsf4"}, {"th3", "th"}, {"th12", "th12"},
        {"th", "th"},        {"tsp", "tsp"},   {"tw", "tw"},  {"", ""}};
    for (const auto& [code, kind] : cases) EXPECT_EQ(TileFactory::GetCode(code), kind);
}

TEST_F(TileFactoryTest, MakesReusesAndRefusesTiles) {
    Build(".");
    TileFactory& factory = *TileFactory::Instance();
    Tile& tile = factory.GetTileByName("th3");
    EXPECT_EQ(tile.code(), "th");
    EXPECT_EQ(tile.originalCode, "th3");

    factory.ReturnTile(tile);
    EXPECT_FALSE(tile.gameObject().activeSelf());
    // The tile is reused by its kind, not its full code: the object returned as th3 comes back for
    // th1.
    EXPECT_EQ(&factory.GetTileByName("th1"), &tile);

    EXPECT_THROW(factory.GetTileByName("nothing"), rt::Error);
    // A known block code is refused as well, because what it names is not a tile.
    EXPECT_THROW(factory.GetTileByName("b1"), rt::Error);
    Step();  // The block that was no tile does not show.
}

}  // namespace
}  // namespace lark::test
