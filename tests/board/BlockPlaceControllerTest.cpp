/*
 * Checks how a level record is laid out as slots, blocks, covers, tiles and effects, and how the
 * blocks left to chance are chosen. Build runs the whole placement, after which the tests read the
 * board back as a picture or look at single slots. The second fixture sets the colour rates as
 * well and also calls the random placement directly. Matches is a separate judge of whether a
 * finished board already holds a match, so it must not borrow the placement's own checks.
 */
#include "board/setup/BlockPlaceController.h"

#include "blocks/tiles/FloorTiles.h"
#include "blocks/tiles/HideTiles.h"
#include "board/drop/BlockSpawner.h"
#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/SpecialBlock.h"
#include "board/result/LevelResultChecker.h"
#include "board/setup/BlockBoard.h"
#include "board/setup/MapAppearAndDisAppearEffect.h"
#include "board/setup/RandomBlockPlaceController.h"
#include "data/level/GameLevelDataContainer.h"
#include "platform/files/Files.h"
#include "runtime/core/Error.h"
#include "runtime/render/Sprite.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using rt::Vec3;

const SlotList& AllSlots() {
    return MapDataManager::Instance()->GetAllSlots();
}

// The slots at which a line of three or a square starts. Written apart from the placement's rules.
std::vector<std::string> Matches() {
    std::vector<std::string> found;
    for (const TileSlot* slot : AllSlots()) {
        // The offsets count from the slot under test, and same(0, 0) asks whether that slot holds
        // a matchable block at all. Looking only right and up is enough, since every line or
        // square has a lowest, leftmost block from which it is found.
        const auto same = [&](int right, int up) {
            const Block* block = TileSlot::GetBlockFromTile(
                MapDataManager::Instance()->getTileSlot(slot->col() + right, slot->row() + up));
            return block && block->IsMatchingBlock() &&
                   block->Matching_Code() == slot->Matching_code();
        };
        if (same(0, 0) && ((same(1, 0) && same(2, 0)) || (same(0, 1) && same(0, 2)) ||
                           (same(1, 0) && same(0, 1) && same(1, 1)))) {
            found.push_back(slot->gameObject().name);
        }
    }
    return found;
}

class BlockPlaceControllerTest : public BoardTest {
protected:
    void BuildInMode(int mode, const char* goals, std::string_view picture) {
        LevelData level = LevelFromPicture(picture);
        level.game_mode = mode;
        level.goal_data = goals;
        Build(level);
    }

    static BlockPlaceController& placer() {
        return *GameManager::Instance()->getController<BlockPlaceController>();
    }
    static bool Shows(const TileSlot& slot, std::string_view effect) {
        return slot.gameObject().FindChild(effect) != nullptr;
    }
};

TEST_F(BlockPlaceControllerTest, EveryShippedLevelBuildsWithoutAMatchAndFills) {
    GameLevelDataContainer store;
    const auto text = platform::ReadFile(config.folders.readOnly / store.FileName);
    ASSERT_TRUE(text && platform::json::ReadInto(*text, store));
    // With an empty list the loop below would pass without having checked a level.
    ASSERT_FALSE(store.levelDataList.empty());

    for (const auto& level : store.levelDataList) {
        SCOPED_TRACE(level->gid);
        Build(*level);
        // Matches are looked for before anything falls, as the rule is about the board as laid and
        // not about what the spawners bring.
        EXPECT_THAT(Matches(), testing::IsEmpty()) << PictureOfBoard();
        // A locked slot takes no block from its spawner, so slots that the level locks would stay
        // empty and fail the check below.
        for (TileSlot* slot : AllSlots()) slot->UnLock();
        Settle();
        for (const TileSlot* slot : AllSlots()) {
            // Works both ways: each playable slot is filled, and each slot that is not playable is
            // empty.
            ASSERT_EQ(slot->IsEmpty(), !slot->IsPlayable()) << PictureOfBoard();
        }
    }
}

TEST_F(BlockPlaceControllerTest, SlotsAndBlockItemsRunColumnByColumnFromTheBottom) {
    LevelData level = LevelFromPicture(". . . . . . . . .");
    // Items are separated by slashes and numbered column x 9 + row. Eight slashes put b2 at item
    // 8, which is (0, 8); the 0 after the next slash is item 9, a hole at (1, 0); 71 more lead to
    // item 80, (8, 8).
    level.block_data = rt::Format("{0}b2/0{1}b3", std::string(8, '/'), std::string(71, '/'));
    Build(level);

    EXPECT_EQ(AllSlots()[9], &Slot(1, 0));
    EXPECT_TRUE(Slot(1, 0).IsHole());
    EXPECT_EQ(Slot(0, 8).code(), "b2");
    EXPECT_EQ(Slot(8, 8).code(), "b3");
    EXPECT_EQ(Slot(3, 5).gameObject().localPosition, (Vec3{3, 5, 0}));
    EXPECT_EQ(Slot(3, 5).gameObject().parent(), &BlockBoard::Instance()->gameObject());
    EXPECT_EQ(Slot(3, 5).gameObject().tag, "tile_slot");
}

TEST_F(BlockPlaceControllerTest, LaysEveryLayerAndGivesACoverOnAnEmptySlotABlock) {
    Build(R"(
        v        -                   -
        x+oac2   R0_b3@tsf1x21~th2   x
        ot3      b1+oro4             .@tw)");
    // The x under a cover has become an open slot with a block of some colour, while the bare x
    // slots stay as they were.
    EXPECT_BOARD(R"(
        ?+oac2   R0_b3@tsf1x21~th2   x
        ot3      b1+oro4             .@tw)");
    EXPECT_TRUE(Slot(0, 1).IsOpen());
    EXPECT_FALSE(dynamic_cast<SpecialBlock&>(BlockAt(1, 1)).UseCreateEffect);
    // The spawner sits one unit above the top row of its column, here row 1.
    EXPECT_EQ(Slot(0, 1).blockSpawner->gameObject().localPosition, (Vec3{0, 2, 0}));
    EXPECT_FALSE(Shows(Slot(0, 1), "FX_Generator"));
    // The tile laid at (1, 1) also reaches over its right neighbour, so both slots must lead to
    // the same tile object.
    EXPECT_EQ(Slot(2, 1).GetTileModeGoalTile(), Slot(1, 1).GetConnectedTile());
    EXPECT_FALSE(Slot(1, 0).GetTileModeGoalTile());

    placer().LevelFinish();
    // The end of the level takes the blocks back but leaves the tiles in their slots.
    EXPECT_THAT(BlockFactory::Instance()->activatedBlocks(), testing::IsEmpty());
    EXPECT_TRUE(Slot(2, 0).GetConnectedTile());
}

TEST_F(BlockPlaceControllerTest, RunOfPipesIsOpenOnlyAtItsEnds) {
    Build("| . \n | . \n | |");
    // The pair is top opening, then bottom opening. A pipe standing alone is both ends of its run
    // and shows both.
    const auto openings = [](int col, int row) {
        const auto* ends = Slot(col, row).gameObject().GetInChildren<PipeEntranceOnOff>();
        return std::pair{ends->topEntrance->activeSelf(), ends->botEntrance->activeSelf()};
    };
    EXPECT_EQ(openings(0, 2), std::pair(true, false));
    EXPECT_EQ(openings(0, 1), std::pair(false, false));
    EXPECT_EQ(openings(0, 0), std::pair(false, true));
    EXPECT_EQ(openings(1, 0), std::pair(true, true));
}

TEST_F(BlockPlaceControllerTest, SplashGoalIsTheSlotsThatCanStillTakeATile) {
    // The record's count of 2 runs out while the four tiles are laid.
    BuildInMode(GameDefine::SPLASH_MODE, "tsp_2", R"(
        b1@tsp b2@tsp .@tsp .@tsp ot2 . . . .
        #      #      |     |     |   oto . . .)");
    // The goal is counted from the finished board and replaces the 2 of the record.
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals.at("tsp"), 71);
    // Laying four tiles against a count of 2 must not win the level before it has begun.
    EXPECT_EQ(LevelResultChecker::currentResult, CURRENT_LEVEL_RESULT::DEFAULT);
    EXPECT_TRUE(Shows(Slot(0, 1), "FX_Splash"));
}

TEST_F(BlockPlaceControllerTest, BringDownMarksTheSpawnersAndEachColumnsLowestPlayableSlot) {
    BuildInMode(GameDefine::BRING_DOWN_MODE, "brf_1", "v - \n . . \n | . \n # .");
    std::vector<std::string> bottoms;
    for (const TileSlot* slot : AllSlots()) {
        EXPECT_EQ(Shows(*slot, "FX_BringdownTarget"), slot->isBottom);
        if (slot->isBottom) bottoms.push_back(slot->gameObject().name);
    }
    // Names are column_row. In column 0 the hole at row 0 and the pipe at row 1 are skipped, which
    // leaves row 2.
    EXPECT_THAT(bottoms, testing::ElementsAre("0_2", "1_0"));
    EXPECT_TRUE(Shows(Slot(0, 2), "FX_Generator"));

    // Without water tiles there is nothing to span, and no strip is made.
    placer().PlaceBringdownWaterEffect();
    EXPECT_FALSE(placer().waterEffect);
}

TEST_F(BlockPlaceControllerTest, WaterStripSpansTheWaterTiles) {
    BuildInMode(GameDefine::BRING_DOWN_MODE, "brf_1", ". . .@tw . \n . . .@tw .@tw");
    placer().PlaceBringdownWaterEffect();

    const rt::GameObject& strip = *placer().waterEffect;
    // The water covers columns 2 to 3 and rows 0 to 1. Two of nine columns give the width 2/9, and
    // the middle of the area is (2.5, 0.5).
    EXPECT_EQ(strip.localScale, (Vec3{2.0f / 9, 1, 1}));
    EXPECT_EQ(strip.localPosition, (Vec3{2.5f, 0.5f, 0}));
    EXPECT_EQ(strip.parent()->Get<MapAppearAndDisAppearEffect>()->waterEffect.get(), &strip);
}

TEST_F(BlockPlaceControllerTest, BadRecordBuildsNothing) {
    Build("b1");
    // The record is spoilt after a good Build, so that the failure comes from the direct call to
    // LevelStart. The 81 slots of the first build must be neither lost nor doubled.
    IngameDataStorage::Instance()->loadedLevelData->block_cover_data = "1_0_oro4";  // A hole.
    EXPECT_THROW(placer().LevelStart(), rt::Error);
    EXPECT_EQ(AllSlots().size(), 81u);
}

class RandomPlacementTest : public BoardTest {
protected:
    void BuildWithRates(const char* rates, std::string_view picture) {
        LevelData level = LevelFromPicture(picture);
        SetDropRates(level, rates);
        Build(level);
    }
};

TEST_F(RandomPlacementTest, AvoidsLinesAndSquaresWithFixedAndEarlierBlocks) {
    // Each slot that is left to chance has only one colour that makes no match.
    for (config.seed = 1; config.seed <= 5; ++config.seed) {
        // Each ? tests another rule. In the top row, b1 would complete a line with the two on its
        // left; in the fifth column, b2 would join the blocks above and below; in the seventh, b2
        // would close a square.
        BuildWithRates("b1_1/b2_1", R"(
            b1 b1   ?  # b2 # ?  b2 #
            b2 Rr_r b2 # ?  # b2 b2 #
            #  #    #  # b2 # #  #  #)");
        EXPECT_THAT(Matches(), testing::IsEmpty()) << PictureOfBoard();
    }
}

TEST_F(RandomPlacementTest, CountsOnlyMatchableBlocksInRunsAndSquares) {
    Build(R"(
        b2 b2 b3 b3    b1
        b2 .  .  b3    b1+oac2
        b1 b1 b3 R0_b3 .)");
    RandomBlockPlaceController random;
    // The slot is judged as if it already held the given colour, so its own block does not matter:
    // b1 at (2, 0) joins two on the left and makes 3. In the next line the rocket R0_b3 counts by
    // its colour.
    EXPECT_EQ(random.RowLineCheck(2, 0, "b1"), 3);
    EXPECT_EQ(random.RowLineCheck(4, 0, "b3"), 3);
    EXPECT_EQ(random.RowLineCheck(1, 1, "b2"), 2);
    EXPECT_EQ(random.ColLineCheck(2, 1, "b3"), 3);
    // The b1 above lies under a cover and ends the run, leaving just the slot itself.
    EXPECT_EQ(random.ColLineCheck(4, 0, "b1"), 1);
    EXPECT_TRUE(random.Is2By2Matching(Slot(1, 1), "b2"));
    EXPECT_TRUE(random.Is2By2Matching(Slot(2, 1), "b3"));
    EXPECT_FALSE(random.Is2By2Matching(Slot(1, 1), "b1"));
}

TEST_F(RandomPlacementTest, KeepsTheTwelfthDrawWhenEveryColourMatches) {
    // The count lives in the test because the runtime takes ownership of the source.
    struct DrawCounter : rt::RandomSource {
        explicit DrawCounter(int& count) : draws(count) {}
        int Range(int min, int) override { return ++draws, min; }
        float Range(float min, float) override { return min; }
        int& draws;
    };
    // With b1 as the only colour, every draw makes a line of three. The placement must give up
    // after twelve tries and keep the match, or it would never finish.
    BuildWithRates("b1_10", "b1 b1 .");
    int draws = 0;
    runtime().SetRandom(std::make_unique<DrawCounter>(draws));
    RandomBlockPlaceController().RandomGeneralBlockPlace({&Slot(2, 0)});
    EXPECT_BOARD("b1 b1 b1");
    EXPECT_EQ(draws, 12);
}

TEST_F(RandomPlacementTest, RocketOfAnyDirectionSplitsEvenly) {
    Build(".");
    int columns = 0;
    for (int i = 0; i < 400; ++i) {
        RandomBlockPlaceController().RandomSpecialBlockPlaceController({{&Slot(0, 0), "Rr_r"}});
        // The sprite name tells which of the two directions was drawn. For 400 even draws the
        // standard deviation is 10, so the margin of 30 leaves room for chance.
        columns += BlockAt(0, 0).GetIconSprite().name.starts_with("R0_b");
        Slot(0, 0).DestroyBlock();
    }
    EXPECT_NEAR(columns, 200, 30);
}

}  // namespace
}  // namespace lark::test
