/*
 * Checks the level's running totals: moves, goals and the final result. The fixture loads a
 * one-block level with known numbers, and the tests change the storage directly and listen to what
 * it tells the display.
 */
#include "board/model/IngameDataStorage.h"

#include "board/result/ScoreManager.h"
#include "framework/events/SignalManager.h"
#include "level_ui/GoalCollectingData.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

class IngameDataStorageTest : public BoardTest {
protected:
    IngameDataStorageTest() {
        LevelData level = LevelFromPicture("b1");
        level.gid = 12;
        level.move = 1;
        level.game_mode = GameDefine::BRING_DOWN_MODE;
        // The goals are deliberately out of alphabetical order, so a container that sorted its
        // keys would fail the order check.
        level.goal_data = "brf_2/b1_1";
        Build(level);
    }

    static IngameDataStorage& storage() { return *IngameDataStorage::Instance(); }
};

TEST_F(IngameDataStorageTest, StartsFromTheLevelRecordAndKeepsTheGoalsInItsOrder) {
    EXPECT_EQ(storage().moveCount.Get(), 1);
    EXPECT_TRUE(storage().IsBringDownMode());
    EXPECT_FALSE(storage().IsTileMode());
    EXPECT_THAT(storage().collectGoals, ElementsAre(Pair("brf", 2), Pair("b1", 1)));
}

TEST_F(IngameDataStorageTest, TheMoveCounterIsNeverToldANegativeNumber) {
    std::vector<int> shown;
    storage().moveCount.Subscribe({this, [&](int moves) { shown.push_back(moves); }});
    storage().DecreaseMoveCount();
    storage().DecreaseMoveCount();
    // Subscribing delivers the current value 1 at once and the first decrease delivers 0. The
    // second decrease tells the listener nothing.
    EXPECT_THAT(shown, ElementsAre(1, 0));
}

TEST_F(IngameDataStorageTest, CollectingCountsGoalsDownToZeroAndTellsThePanelOnlyWhenAsked) {
    std::vector<GoalCollectingData> told;
    SignalManager<GoalCollectingData>::AddListener(
        "Update_goal_block_display",
        {this, [&](const GoalCollectingData& piece) { told.push_back(piece); }});

    storage().CollectGoal("b2", true);
    storage().CollectGoal("b1", false);
    storage().CollectGoal("b1", true);

    // The silent collect has already brought b1 from 1 to 0. The next one still tells the panel
    // -1, but the count stays at 0. A block that is not a goal, such as b2, is neither reported
    // nor counted as complete.
    EXPECT_THAT(told, ElementsAre(GoalCollectingData{"b1", -1}));
    EXPECT_THAT(storage().collectGoals, ElementsAre(Pair("brf", 2), Pair("b1", 0)));
    EXPECT_EQ(storage().goalBlocks.at("b1"), 1);
    EXPECT_TRUE(storage().IsCollectingCompleteThisBlock("b1"));
    EXPECT_FALSE(storage().IsCollectingCompleteThisBlock("brf"));
    EXPECT_FALSE(storage().IsCollectingCompleteThisBlock("b2"));
}

TEST_F(IngameDataStorageTest, TheResultNamesLevelScoreAndMovesLeft) {
    ScoreManager::Instance()->totalScore().Set(4200);
    storage().moveCountBeforeFinale = 3;
    const LevelResultData result = storage().GetResultData(true);
    // The 3 is the count kept from before the finale, not the level's move counter, which stands
    // at 1.
    EXPECT_THAT(result, testing::FieldsAre(true, 12, 4200, 3, 0, 0, 0, 0, 0, 0, 0, 0));
}

}  // namespace
}  // namespace lark::test
