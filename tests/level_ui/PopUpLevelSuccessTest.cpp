#include "level_ui/popups/PopUpLevelSuccess.h"

#include <set>

#include "level_ui/popups/PopUpLevelClearReward.h"
#include "runtime/art/PlaceholderAtlas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "tests/support/FakeAdverts.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

using ::testing::Contains;

class PopUpLevelSuccessTest : public LevelTest {
protected:
    // Wins level `gid` while the player stands at `current`.
    void Win(int gid, int current) {
        LevelData level = LevelFromPicture(kTwoMoves);
        level.gid = gid;
        level.goal_data = "b1_3";
        level.move = 1;
        SwitchTo(level);
        // A store of 50 levels.
        auto& store = DataManager::LevelData().levelDataList;
        for (int extra = store.back()->gid + 1; extra <= 50; ++extra) {
            store.push_back(std::make_shared<LevelData>(level));
            store.back()->gid = extra;
        }
        DataManager::UserInfo().myInfo.current_game_level = current;
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        Drag(kFirstMove);
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<PopUpLevelSuccess*>(Popup()) != nullptr; }));
    }
    static int Current() { return DataManager::UserInfo().GetCurrentGameLevel(); }
    static PopUpLevelClearReward& Reward() {
        auto* popup = dynamic_cast<PopUpLevelSuccess*>(PopupManager::Instance()->GetActivePopup());
        if (popup) panel_ = popup->RewardResultPanel->GetInChildren<PopUpLevelClearReward>();
        return *panel_;
    }
    static inline rt::Ref<PopUpLevelClearReward> panel_;

    FakeAdverts adverts;
};

TEST_F(PopUpLevelSuccessTest, TheGaugeFillsOneStepForAForwardClearAndOpensTheBoxOnATenth) {
    const struct {
        int gid, current;
        const char *before, *after, *button;
        int currentAfter;
        bool reward;
    } cases[] = {
        {23, 23, "2 / 10", "3 / 10", "Next", 24, false},
        {30, 30, "9 / 10", "10 / 10", "Next", 31, true},
        {40, 40, "9 / 10", "10 / 10", "OK", 41, true},
        {5, 37, "6 / 10", "6 / 10", "Next", 37, false},
    };
    for (const auto& c : cases) {
        Restart();
        Win(c.gid, c.current);
        RunSeconds(0.3f);
        EXPECT_THAT(Texts(), Contains(c.before)) << c.gid;
        RunSeconds(2);
        EXPECT_THAT(Texts(), Contains(c.after)) << c.gid;
        EXPECT_THAT(Texts(), Contains(c.button)) << c.gid;
        EXPECT_EQ(Current(), c.currentAfter) << c.gid;
        EXPECT_EQ(Reward().gameObject().activeInHierarchy(), c.reward) << c.gid;
        EXPECT_EQ(Reward().rewardItem() != nullptr, c.reward) << c.gid;
        EXPECT_EQ(GlobalDataStorage::Instance()->StageUnlockRightBefore, c.current % 20 == 0);
    }
}

// Closing at once, by the back key, keeps the advance and the reward of a tenth level.
TEST_F(PopUpLevelSuccessTest, AnEarlyCloseStillAdvancesAndRewardsOnce) {
    Win(30, 30);
    const int cash = DataManager::MyInfo().cash;
    PopUpLevelClearReward& reward = Reward();
    Popup()->Close();
    EXPECT_EQ(Current(), 31);
    ASSERT_TRUE(reward.rewardItem());
    const LEVEL_CLEAR_REWARD_ITEM granted = *reward.rewardItem();
    reward.SetRewared();
    EXPECT_EQ(DataManager::MyInfo().cash - cash,
              granted.RewardType == LEVEL_CLEAR_REWARD_TYPE::COIN ? granted.Count : 0);
    ASSERT_TRUE(Reaches("Lobby"));
    EXPECT_EQ(Current(), 31);
}

// On a tenth level the box stands in front of the button: a tap there does not leave the level,
// Claim puts the box away, and then the button leads on.
TEST_F(PopUpLevelSuccessTest, TheRewardBoxComesFirstAndClaimingItBringsBackTheButton) {
    Win(30, 30);
    PopUpLevelClearReward& reward = Reward();
    ASSERT_TRUE(RunUntil([&] { return reward.gameObject().activeInHierarchy(); }));
    PopupBase* popup = Popup();
    const auto tapTheButton = [] {
        rt::Input::Current().Tap(
            rt::UiScreenPosition(*rt::World::Current().FindByName("NextOrOk")));
    };
    tapTheButton();  // While the reward grows, before Claim shows.
    RunSeconds(1);
    EXPECT_EQ(Popup(), popup);
    EXPECT_TRUE(reward.gameObject().activeInHierarchy());
    ASSERT_TRUE(reward.btnClaim->activeInHierarchy());
    tapTheButton();  // Claim stands where the button is.
    RunSeconds(1);
    EXPECT_EQ(Popup(), popup);
    EXPECT_FALSE(reward.gameObject().activeInHierarchy());
    Press("NextOrOk");
    EXPECT_TRUE(RunUntil(
        [] { return Popup() && Popup()->gameObject().name.starts_with("LevelStartPopup"); }));
    EXPECT_EQ(Current(), 31);
}

TEST_F(PopUpLevelSuccessTest, TheInterstitialComesOnAnEvenTryCount) {
    for (const int tries : {1, 2, 3}) {
        Restart();
        LevelData level = LevelFromPicture(kTwoMoves);
        SwitchTo(level);
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        DataManager::StatisticInfo().level_try_all_count_this_session = tries;
        auto* popup = PopupManager::Instance()->ShowPopup<PopUpLevelSuccess>(
            &PopupLibrary::LevelSuccessSlidePopUp);
        ASSERT_TRUE(popup);
        DataManager::StatisticInfo().level_try_all_count_this_session = 0;  // As a save does.
        RunSeconds(1);
        popup->Close();
        EXPECT_EQ(adverts.interstitials, tries == 2 ? 1 : 0) << tries;
        adverts.interstitials = 0;
    }
}

TEST_F(PopUpLevelSuccessTest, TheRewardRowIsTheFirstWhoseRunningRateReachesTheDraw) {
    using Row = LEVEL_CLEAR_REWARD_ITEM;
    const std::vector<Row> rows = {{.Rate = 50}, {.Rate = 30}, {.Rate = 20}};
    const std::vector<Row> short_ = {{.Rate = 40}, {.Rate = 40}};
    const struct {
        const std::vector<Row>* rows;
        int draw, row;
    } cases[] = {{&rows, 1, 0},    {&rows, 50, 0},   {&rows, 51, 1},
                 {&rows, 80, 1},   {&rows, 81, 2},   {&rows, 100, 2},
                 {&short_, 80, 1}, {&short_, 81, 0}, {&short_, 100, 0}};
    for (const auto& [table, draw, row] : cases) {
        EXPECT_EQ(PopUpLevelClearReward::GetRewardItem(*table, draw), row) << draw;
    }
    int total = 0;
    for (const Row& shipped : PopUpLevelClearReward::ShippedRows()) total += shipped.Rate;
    EXPECT_EQ(total, 100);
}

TEST_F(PopUpLevelSuccessTest, JewelsArePaidWhenThePanelShowsAndItemsGoToTheirIds) {
    SwitchTo(LevelFromPicture(kTwoMoves));
    UserInfo& me = DataManager::MyInfo();
    const int cash = me.cash;
    PopUpLevelClearReward::SaveReward({.RewardType = LEVEL_CLEAR_REWARD_TYPE::COIN, .Count = 100});
    EXPECT_EQ(me.cash, cash + 100);
    const int hammers = me.GetMyItemInfo(2)->item_cnt;
    PopUpLevelClearReward::SaveReward({.RewardType = LEVEL_CLEAR_REWARD_TYPE::HAMMER, .Count = 2});
    EXPECT_EQ(me.GetMyItemInfo(2)->item_cnt, hammers + 2);
}

// Every row shows a drawing of its own, not the grey box with a name that stands in for missing
// art.
TEST_F(PopUpLevelSuccessTest, EveryRewardRowHasAnIconOfItsOwn) {
    PopUpLevelClearReward& panel =
        PopUpLevelClearReward::Create(Spawn<rt::RectTransform>().gameObject());
    std::set<std::vector<rt::art::Rgba>> seen;
    for (const LEVEL_CLEAR_REWARD_ITEM& row : panel.RewardItems) {
        ASSERT_TRUE(row.icon);
        const rt::art::Picture picture = rt::art::PlaceholderFor(row.icon->sprite);
        EXPECT_EQ(picture.label.text, "") << row.icon->sprite.name;
        EXPECT_TRUE(seen.insert(picture.Rasterize(48)).second) << row.icon->sprite.name;
    }
    EXPECT_FALSE(Logged("Unknown sprite"));
}

}  // namespace
}  // namespace lark::test
