#include "board/matching/MatchFinder.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drops that always match again: a spawner that has only one colour to drop, and a board fed
// with a quarter rockets.
LevelData OneColourColumn() {
    return {.gid = 1,
            .block_data = std::string(80, '/'),
            .drop_rate = "b1_10",
            .goal_data = "b1_100000",
            .general_generator = "0_8",
            .move = 10};
}

LevelData RainOfRockets() {
    LevelData level = OneColourColumn();
    level.general_generator = "0_8/1_8/2_8/3_8/4_8/5_8/6_8/7_8/8_8";
    SetDropRates(level, "b1_30/b2_30/b3_30/Rr_b1_10/Rr_b2_10/Rr_b3_10");
    return level;
}

class TurnBoundTest : public RuntimeTest, public ::testing::WithParamInterface<LevelData (*)()> {};

TEST_P(TurnBoundTest, DropsThatKeepMatchingStillGiveTheTurnBack) {
    LevelPlayer player(GetParam()());
    player.Begin();  // Throws when the turn never ends.
    ASSERT_TRUE(player.IsPlayersTurn());
    EXPECT_THAT(logLines, Contains("The cascade stopped after 50 matches in one turn"));
    // What lands past the bound takes another colour, so no match waits for the player.
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        EXPECT_FALSE(MatchFinder::FindCascadeMatch(*slot).IsMatch())
            << slot->gameObject().name << " in\n"
            << PictureOfBoard();
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());

    player.Play(player.Moves().front());
    EXPECT_TRUE(player.IsPlayersTurn() || player.IsOver());
}

INSTANTIATE_TEST_SUITE_P(Records, TurnBoundTest, ::testing::Values(OneColourColumn, RainOfRockets));

}  // namespace
}  // namespace lark::test
