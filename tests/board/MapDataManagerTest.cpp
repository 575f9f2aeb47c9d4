/*
 * Compares lists of slots as text, so that both the members and the order of each neighbour query
 * or scan are fixed. A slot's name is its column and row, row 0 is the bottom line of a picture,
 * and both numbers run from 0 to 8. The splash and lock cases change the shared game mode or the
 * slot states after Build and then ask again.
 */
#include "board/model/MapDataManager.h"

#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockFactory.h"
#include "tests/support/BoardTest.h"
#include "tests/support/SpyKinds.h"

namespace lark::test {
namespace {

class MapDataManagerTest : public BoardTest {
protected:
    static MapDataManager& map() { return *MapDataManager::Instance(); }

    static std::string Names(const SlotList& slots) {
        std::string names;
        for (const TileSlot* slot : slots)
            names += (names.empty() ? "" : " ") + slot->gameObject().name;
        return names;
    }
};

TEST_F(MapDataManagerTest, NeighboursComeInAFixedOrderWithHolesButWithoutTheOutside) {
    Build("b1");
    EXPECT_EQ(map().getTileSlot(-1, 0), nullptr);
    EXPECT_EQ(map().getTileSlot(0, 9), nullptr);

    EXPECT_EQ(Names(map().getTileSlot4Dir(Slot(4, 4))), "3_4 4_3 4_5 5_4");
    EXPECT_EQ(Names(map().getTileSlot4Dir(Slot(8, 8))), "7_8 8_7");
    EXPECT_EQ(Names(map().getAround8TileSlot(Slot(4, 4))), "3_5 4_5 5_5 5_4 5_3 4_3 3_3 3_4");
    EXPECT_EQ(Names(map().getAround8TileSlot(Slot(0, 0))), "0_1 1_1 1_0");
    // Candidates off the board drop out, so a slot at row 0 or row 8 gets three here instead of
    // six.
    EXPECT_EQ(Names(map().GetAroundSixSlots(3, 0)), "2_0 3_1 4_0");
    EXPECT_EQ(Names(map().GetAroundSixSlots(2, 8)), "1_8 2_7 3_8");
    // The highest column comes first in this input, and the top left slot comes last.
    EXPECT_EQ(Names(map().SortByLeftTop({&Slot(0, 8), &Slot(4, 0), &Slot(8, 0)})), "8_0 4_0 0_8");

    SlotList square;
    // The slot itself leads, then the other three corners in clockwise order. The same list goes
    // into each call, yet a result holds only its own square.
    EXPECT_EQ(Names(map().GetRightUnderClockWiseTile(Slot(4, 4), square)), "4_4 5_4 5_3 4_3");
    EXPECT_EQ(Names(map().GetLeftUnderClockWiseTile(Slot(4, 4), square)), "4_4 4_3 3_3 3_4");
    EXPECT_EQ(Names(map().GetLeftTopClockWiseTile(Slot(4, 4), square)), "4_4 3_4 3_5 4_5");
    EXPECT_EQ(Names(map().GetRightTopClockWiseTile(Slot(4, 4), square)), "4_4 4_5 5_5 5_4");
    // With everything to the right and below outside, the square shrinks to its start, so callers
    // cannot count on four slots.
    EXPECT_EQ(Names(map().GetRightUnderClockWiseTile(Slot(8, 0), square)), "8_0");
}

TEST_F(MapDataManagerTest, ScansTellTheKindsApart) {
    Build(R"(b1+oac1  ot     .
             b2       R0_b1  b3+oro1
             brf      R1_b2  .)");
    // Replaced before GetBlock, so that the block fetched on the next line is of this class.
    spy::Replace<BlockUFO>("UFO");
    Slot(2, 0).AddBlock(BlockFactory::Instance()->GetBlock("UFO"));

    EXPECT_EQ(Names(map().GetObstacleSlots()), "0_2 1_2 2_1");
    // The scans overlap: b1 under acrylic at 0_2 is an obstacle slot and a general block at once.
    // The flamingo at 0_0 is in none of the three.
    EXPECT_EQ(Names(map().GetAllGeneralBlockTiles()), "0_1 0_2 2_1");
    EXPECT_EQ(Names(map().GetAllSpecialBlockTiles()), "1_0 1_1 2_0");
    // Both rockets, R0 and R1, share the second count; the UFO is the fourth.
    EXPECT_THAT(map().GetRemainBlockOnLevelResult(), testing::ElementsAre(0, 2, 0, 1));

    EXPECT_TRUE(map().CanMatchingBlock(&BlockAt(2, 1)));
    EXPECT_FALSE(map().CanMatchingBlock(&BlockAt(0, 2)));
    EXPECT_FALSE(map().CanMatchingBlock(&BlockAt(1, 2)));
    EXPECT_FALSE(map().CanMatchingBlock(nullptr));
}

TEST_F(MapDataManagerTest, SplashSpreadsOnlyInItsModeAndNotFromUnderAnObstacle) {
    Build("b1@tsp ot@tsp b1");
    EXPECT_FALSE(map().IsSplashTile(&Slot(0, 0)));

    IngameDataStorage::Instance()->currentGameModeID = GameDefine::SPLASH_MODE;
    EXPECT_TRUE(map().IsSplashTile(&Slot(0, 0)));
    // This tile has splash too, but the obstacle on it holds it back; the next slot has no splash
    // at all.
    EXPECT_FALSE(map().IsSplashTile(&Slot(1, 0)));
    EXPECT_FALSE(map().IsSplashTile(&Slot(2, 0)));
    EXPECT_FALSE(map().IsSplashTile(nullptr));
}

TEST_F(MapDataManagerTest, LockingEverySlotLeavesPipesAndHolesAlone) {
    Build("| . # .");
    map().AllSlotLock();
    EXPECT_EQ(Slot(1, 0).currentState, TILE_SLOT_STATE::LOCK);
    map().AllSlotUnLock();
    // Had locking or unlocking touched the pipe or the hole, they would come back as ordinary
    // slots and the picture would differ.
    EXPECT_BOARD("| . # .");
}

}  // namespace
}  // namespace lark::test
