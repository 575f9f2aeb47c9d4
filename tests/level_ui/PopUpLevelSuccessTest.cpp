#include "level_ui/popups/PopUpLevelSuccess.h"

#include <functional>
#include <optional>
#include <set>

#include "level_ui/popups/AdvertRoad.h"
#include "level_ui/popups/PopUpLevelClearReward.h"
#include "lobby/popups/LobbyAlerts.h"
#include "net/NetworkClient.h"
#include "net/records/Requests.h"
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
    // Wins level `gid` while the player stands at `current`, doing `during` on the player's
    // first turn.
    void Win(int gid, int current, int difficulty = 0, const std::function<void()>& during = {}) {
        LevelData level = LevelFromPicture(kTwoMoves);
        level.gid = gid;
        level.difficulty = difficulty;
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
        if (during) during();
        Drag(kFirstMove);
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<PopUpLevelSuccess*>(Popup()) != nullptr; }));
    }
    static int Current() { return DataManager::UserInfo().GetCurrentGameLevel(); }
    // The jewels, then the counts of the items and boosters 2 to 8.
    static std::vector<int> Holdings() {
        const UserInfo& me = DataManager::MyInfo();
        std::vector<int> held{me.cash};
        for (int id = 2; id <= 8; ++id) {
            held.push_back(me.GetMyItemInfo(id) ? me.GetMyItemInfo(id)->item_cnt : 0);
        }
        return held;
    }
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
        // A tenth level played again gives no second gift.
        {10, 40, "9 / 10", "9 / 10", "OK", 40, false},
        {30, 31, "0 / 10", "0 / 10", "Next", 31, false},
        // The last level of a stage, and the one before it.
        {20, 20, "9 / 10", "10 / 10", "OK", 21, true},
        {19, 19, "8 / 10", "9 / 10", "Next", 20, false},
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
// Whether the timer or the close gets there first.
TEST_F(PopUpLevelSuccessTest, ASuccessIsRecordedOnce) {
    for (const bool early : {false, true}) {
        Restart();
        int sent = 0;
        int gid = 0;
        const auto count = [&](const NetEvent& ev) {
            if (const auto* success = ev.As<Net_LevelSuccessCount>()) {
                ++sent;
                gid = success->gid;
            }
        };
        Win(23, 23);
        NetworkClient::Instance()->networkCore().kept.Add({this, count});
        if (!early) RunSeconds(2);
        Popup()->Close();
        RunSeconds(2);
        EXPECT_EQ(sent, 1) << early;
        EXPECT_EQ(gid, 23) << early;
        EXPECT_EQ(Current(), 24) << early;
    }
}

// The win's coins (by the level's difficulty; no move is left at the goals of these wins) come
// with the level's end, which says whether an advert was watched or jewels were spent in the
// level, not before it.
TEST_F(PopUpLevelSuccessTest, TheLevelsEndCarriesTheWinsCoinsAndWhatHelpedInTheLevel) {
    // Any balance's spend counts: the time is the game's.
    const auto spend = [] {
        UserInfo wallet;
        wallet.cash = 10;
        wallet.SpendCash(10);
    };
    const auto watch = [] { AskForAdvert(Enum_AD_Type::Item_Popup, [](bool) {}); };
    const struct {
        const char* name;
        int difficulty;
        std::function<void()> before, during;
        int coins;
        bool viewAd, useCash;
    } cases[] = {
        {"plain", 0, {}, {}, 50, false, false},
        {"hard", 2, {}, {}, 100, false, false},
        {"jewels in the level", 0, {}, spend, 50, false, true},
        {"an advert in the level", 0, {}, watch, 50, true, false},
        {"both before it", 0, [&] { spend(), watch(); }, {}, 50, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        FakeAdverts::StartAdverts();
        std::optional<Net_LevelEnd> sent;
        NetworkClient::Instance()->networkCore().kept.Add({this, [&sent](const NetEvent& ev) {
                                                               if (const auto* end =
                                                                       ev.As<Net_LevelEnd>())
                                                                   sent = *end;
                                                           }});
        if (c.before) c.before();
        RunSeconds(1);
        int coins = 0;
        Win(12, 12, c.difficulty, [&] {
            coins = DataManager::MyInfo().GetCoin();
            if (c.during) c.during();
        });
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->gid, 12);
        EXPECT_EQ(sent->earn_coins, c.coins);
        EXPECT_EQ(sent->remain_moves, 0);
        EXPECT_EQ(sent->view_ad, c.viewAd);
        EXPECT_EQ(sent->use_cash, c.useCash);
        EXPECT_EQ(DataManager::MyInfo().GetCoin(), coins + c.coins) << "earned with it";
        EXPECT_EQ(DataManager::MyInfo().GetLastEarnCoinForEffect(), c.coins);
    }
}

// A replayed tenth level shows the gauge as it stands and grants nothing, even when closed at once.
TEST_F(PopUpLevelSuccessTest, AnEarlyCloseOfAReplayedTenthLevelGivesNoGift) {
    Win(10, 40);
    const std::vector<int> before = Holdings();
    PopUpLevelClearReward& reward = Reward();
    Popup()->Close();
    EXPECT_FALSE(reward.rewardItem());
    RunSeconds(2);
    EXPECT_EQ(Holdings(), before);
    EXPECT_EQ(Current(), 40);
}

// OK after the last level of a stage leads to the lobby, which reveals the next stage.
TEST_F(PopUpLevelSuccessTest, OkAtAStagesEndLeadsToTheRevealOfTheNext) {
    Win(20, 20);
    RunSeconds(3);
    EXPECT_THAT(Texts(), Contains("OK"));
    ASSERT_TRUE(Reward().gameObject().activeInHierarchy());
    Reward().OnClickClaim();
    RunSeconds(1);
    Press("NextOrOk");
    ASSERT_TRUE(Reaches("Lobby"));
    EXPECT_TRUE(RunUntil([] { return rt::World::Current().Find<PopUpNewStage>() != nullptr; }));
    EXPECT_EQ(Current(), 21);
}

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
    for (const int tries : {0, 1, 2, 3, 4}) {
        Restart();
        adverts.StartAdverts();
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
        EXPECT_EQ(adverts.interstitials, tries == 2 || tries == 4 ? 1 : 0) << tries;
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

// Each kind goes where it belongs, by its amount, and nowhere else.
TEST_F(PopUpLevelSuccessTest, JewelsArePaidWhenThePanelShowsAndItemsGoToTheirIds) {
    using Type = LEVEL_CLEAR_REWARD_TYPE;
    SwitchTo(LevelFromPicture(kTwoMoves));
    const struct {
        Type type;
        int count;
        int at;  // 0 the jewels, else the item's id.
    } cases[] = {{Type::COIN, 100, 0},  {Type::HAMMER, 2, 2}, {Type::HRocket, 3, 3},
                 {Type::VRocket, 4, 4}, {Type::Bomb, 5, 5},   {Type::ROCKET, 6, 6},
                 {Type::TNT, 7, 7},     {Type::WILD, 8, 8}};
    for (const auto& [type, count, at] : cases) {
        std::vector<int> expected = Holdings();
        expected[static_cast<std::size_t>(at == 0 ? 0 : at - 1)] += count;
        PopUpLevelClearReward::SaveReward({.RewardType = type, .Count = count});
        EXPECT_EQ(Holdings(), expected) << static_cast<int>(type);
    }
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
