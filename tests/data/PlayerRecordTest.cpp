/*
 * Tests the player's saved record: its exact JSON form, the jewel and coin balances, item counts,
 * progress through the levels and tutorials. Refused changes are checked twice, by the unchanged
 * value and by the logged error. Where a change has to last, the test restarts and loads, then
 * fetches the record again from DataManager.
 */
#include <climits>

#include "tests/data/DataTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;

using PlayerRecordTest = DataTest;

TEST_F(PlayerRecordTest, TheFileKeepsItsKeysAndTheirOrder) {
    // The whole text is compared, so a key that is added, renamed or moved fails here, as does a
    // changed default. Keys are matched as they are spelled, "totlaPurchaseCount" included.
    EXPECT_EQ(platform::json::Write(UserInfoContainer()),
              R"({"is_new":false,"myInfo":{"vl_uid":"","current_game_level":1,"coin":0,"cash":0,)"
              R"("myCashObserver":{"value":0},"myItemList":[]},)"
              R"("statisticInfo":{"current_level_fail_count":0,"current_level_try_count":0,)"
              R"("boughtMove":0,"boughtStartPack":0,"starter_back_last_close_day":0,)"
              R"("level_try_all_count_this_session":0,"isPaymentUser":0,"lastDailyGiftDate":"",)"
              R"("clickedReviewButton":false,)"
              R"("purchase":{"totlaPurchaseCount":0,"totlaPurchaseJewelCount":0},)"
              // The store orders taken, each marked in the same write as its grant: new, last.
              R"("purchaseOrders":[],)"
              // The highest request whose local effect (items, coins) the record holds, and the
              // highest whose reply corrected the coins.
              R"("lastAppliedRequest":0,"lastCorrectedRequest":0},)"
              R"("lifeData":{"life_count":5,"remainTime":1800,"unlimitedLifeEndDate":-1,)"
              R"("lastUpdatedDate":-1},"regDate":0,"tutorialProgressList":[]})");
}

TEST_F(PlayerRecordTest, JewelsArePublishedAndCannotBeOverspent) {
    UserInfo info;
    std::vector<int> published;
    // Subscribing delivers the current value at once, which is the first 0 in the list below. The
    // refused spend of 50 publishes nothing and returns the balance as it was.
    info.myCashObserver.Subscribe({this, [&](int cash) { published.push_back(cash); }});

    EXPECT_EQ(info.EarnCash(49), 49);
    EXPECT_EQ(info.SpendCash(50), 49);
    EXPECT_THAT(TakeErrors(), ElementsAre("cash is not emough"));
    EXPECT_EQ(info.SpendCash(49), 0);
    EXPECT_THAT(published, ElementsAre(0, 49, 0));
}

TEST_F(PlayerRecordTest, CoinsRememberTheLastEarningOnceAndNeverWrap) {
    UserInfo info;
    info.EarnCoin(20);
    EXPECT_EQ(info.EarnCoin(30), 50);
    // Only the latest earning is remembered, 30 and not the sum of 50, and reading it resets it to
    // 0.
    EXPECT_EQ(info.GetLastEarnCoinForEffect(), 30);
    EXPECT_EQ(info.GetLastEarnCoinForEffect(), 0);
    EXPECT_EQ(info.SpendCoin(51), 50);
    EXPECT_THAT(TakeErrors(), ElementsAre("coin is not emough"));
    EXPECT_EQ(info.SpendCoin(10), 40);
    // 40 coins are held at this point, so a plain sum would overflow; the balance stops at
    // INT_MAX.
    EXPECT_EQ(info.EarnCoin(INT_MAX), INT_MAX);
}

TEST_F(PlayerRecordTest, OnlyListedItemsCanChange) {
    UserInfo& info = DataManager::MyInfo();
    // The reference is to the item in the record's own list, so it sees the changes below: 5 more
    // and 1 less make 4. The count and its observer have to agree.
    const MyItemInfo& hammer = *info.GetMyItemInfo(2);
    const int owned = hammer.ItemCount();
    EXPECT_TRUE(info.UpdateReward(2, 5));
    info.UpdateItemCount(2, -1);
    EXPECT_EQ(hammer.ItemCount(), owned + 4);
    EXPECT_EQ(hammer.itemCountObserver.Get(), owned + 4);

    EXPECT_FALSE(info.UpdateReward(99, 5));
    info.UpdateItemCount(99, -1);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("UpdateReward failed : 99, 5", "UpdateItemCount failed : 99, -1"));
}

// A record that does not list an item yet (the server's leaves out what it holds none of) still
// takes a reward of it, and keeps it; a spend of it is refused as before.
TEST_F(PlayerRecordTest, ARewardOfAnUnlistedItemListsIt) {
    UserInfo& info = DataManager::MyInfo();
    // Removes the item first, so that the reward has to create the entry.
    std::erase_if(info.myItemList, [](const auto& item) { return item->iid == 8; });
    EXPECT_TRUE(info.UpdateReward(8, 2));
    ASSERT_NE(info.GetMyItemInfo(8), nullptr);
    EXPECT_EQ(info.GetMyItemInfo(8)->ItemCount(), 2);
    DataManager::UserInfo().SaveDataToTextFile();
    RestartAndLoad();
    ASSERT_NE(DataManager::MyInfo().GetMyItemInfo(8), nullptr);
    EXPECT_EQ(DataManager::MyInfo().GetMyItemInfo(8)->ItemCount(), 2);

    std::erase_if(DataManager::MyInfo().myItemList,
                  [](const auto& item) { return item->iid == 7; });
    // A negative reward is a spend, which does not list the missing item and is logged as a
    // failure.
    EXPECT_FALSE(DataManager::MyInfo().UpdateReward(7, -1));
    EXPECT_EQ(DataManager::MyInfo().GetMyItemInfo(7), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("UpdateReward failed : 7, -1"));
}

TEST_F(PlayerRecordTest, ThePlayerAdvancesToOnePastTheLastStoredLevel) {
    // With 300 levels stored, finishing 300 moves the player to 301, which marks the last level as
    // cleared, while the level to play stays 300. From 301 there is no further step.
    const struct {
        int from, next, playable;
        bool saves;
    } cases[] = {{299, 300, 300, true}, {300, 301, 300, true}, {301, 301, 300, false}};
    for (const auto& [from, next, playable, saves] : cases) {
        SCOPED_TRACE(from);
        // Clears what the previous case saved. The last case then loads level 1, because neither
        // the jump nor an advance that changes nothing writes the record.
        std::filesystem::remove_all(config.folders.persistent);
        DataManager::LevelData().levelDataList = MakeLevels(1, 300);
        UserInfoContainer& player = DataManager::UserInfo();
        player.myInfo.LevelJump(from);

        EXPECT_EQ(player.MoveToNextGameLevel(), next);
        EXPECT_EQ(player.GetCurrentGameLevel(), playable);
        EXPECT_EQ(player.IsMaxLevelCleared(), next > 300);
        RestartAndLoad();
        EXPECT_EQ(manager().CurrentLevel(), saves ? next : 1);
    }
}

TEST_F(PlayerRecordTest, ATutorialIsShownUntilItIsDone) {
    UserInfoContainer& player = DataManager::UserInfo();
    EXPECT_TRUE(player.TutorialAvailibilityCheck(Enum_TutorialCode::FirstSlot));
    player.UpdateTutorialProgress(Enum_TutorialCode::FirstSlot);
    EXPECT_FALSE(player.TutorialAvailibilityCheck(Enum_TutorialCode::FirstSlot));
}

}  // namespace
}  // namespace lark::test
