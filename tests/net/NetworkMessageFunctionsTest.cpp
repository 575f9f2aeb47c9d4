/*
 * Checks the functions through which the game makes its requests: what goes into the body, what
 * happens to the player's data, and what the asker is told on success, refusal and failure. A test
 * usually makes the call first, with a completion that writes its arguments as text to a shared
 * list, and only then scripts the reply and lets the core settle; this works because the request
 * leaves with a later frame. Answers add up, so one comparison at the end can cover several calls
 * and their order.
 */
#include "net/NetworkMessageFunctions.h"

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "net/NetworkClient.h"
#include "services/store/AOSReceipt.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

using platform::json::Write;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Send = NetworkMessageFunctions;

class SendersTest : public ServerTest {
protected:
    // A completion that writes its arguments to `answers`: "True 14 3".
    template <class... Args>
    rt::Delegate<Args...> Record() {
        return {this, [this](Args... args) {
                    // Joins the arguments with single spaces; the first gets none, as the line is
                    // still empty then.
                    std::string line;
                    (line.append(line.empty() ? "" : " ").append(rt::ToText(args)), ...);
                    answers.push_back(line);
                }};
    }

    // The server's reply to the request just made.
    void Reply(std::string body) {
        server.Script({{200, std::move(body)}});
        Settle();
    }
    // A 503 is not tried again, so one scripted reply is enough. The errors it logs are taken away
    // so that they do not count in a later check.
    void Fail() {
        server.Script({{503, "down"}});
        Settle();
        TakeErrors();
    }

    std::string LastBody() const { return server.requests().back().body; }

    std::vector<std::string> answers;
};

TEST_F(SendersTest, TheVersionCheckFallsBackOnTheStoredPackageVersion) {
    GlobalFunctions::SetAssetBundleVersion(8);
    const auto check = [this] {
        Send::Net_CheckVersion({this, [this](const VersionData& data) {
                                    Record<int, int, int>()(data.version, data.force_update,
                                                            data.bundle_ver);
                                }});
    };

    check();
    Reply(R"({"result":true,"data":{"version":110,"force_update":1,"bundle_ver":9}})");
    EXPECT_THAT(LastBody(), EndsWith(R"("locale":"en"})"));
    check();
    // A reply without version data and a failed request both give zeros and the stored bundle
    // version 8.
    Reply(kAccepted);
    check();
    Fail();

    EXPECT_THAT(answers, ElementsAre("110 1 9", "0 0 8", "0 0 8"));
}

// The first reply has no game_spec, so the game's tables must stay the same to the last character;
// the second brings one, and its version 42 takes over.
TEST_F(SendersTest, TheLoginReplacesTheContainersThatTheReplyHolds) {
    const std::string shippedInfo = Write(DataManager::GameInfo());
    Send::Net_Login(Record<bool>(), "ad", "social");
    Reply(R"({"result":true,"data":{"myInfo":{"vl_uid":"u","cash":33}}})");
    EXPECT_THAT(LastBody(), EndsWith(R"("adID":"ad","fb_uid":"social"})"));
    EXPECT_EQ(DataManager::MyInfo().cash, 33);
    EXPECT_EQ(Write(DataManager::GameInfo()), shippedInfo);

    Send::Net_Login(Record<bool>(), "", "");
    Reply(R"({"result":true,"data":{"myInfo":{"vl_uid":"u"}},)"
          R"("game_spec":{"gameResultCalcTable":{"version":42}}})");
    EXPECT_EQ(DataManager::GameInfo().GetTableVersion(0), 42);
    EXPECT_THAT(answers, ElementsAre("True", "True"));
}

TEST_F(SendersTest, ALoginReplyWithoutAPlayerFailsAndChangesNothing) {
    const auto snapshot = [] {
        return Write(DataManager::UserInfo()) + Write(DataManager::GameInfo());
    };
    // User and game data are compared as whole JSON texts, so that a partly applied reply shows
    // too, such as the one that names a player but has text for cash.
    const std::string before = snapshot();
    for (const char* reply : {
             R"({"result":true})",
             R"({"result":true,"data":{},"game_spec":{}})",
             R"({"result":false,"data":{"myInfo":{"vl_uid":"u"}}})",
             R"({"result":true,"data":{"myInfo":{"vl_uid":"u","cash":"many"}}})",
             "<html>",
         }) {
        Send::Net_Login(Record<bool>(), "", "");
        Reply(reply);
        EXPECT_THAT(std::exchange(answers, {}), ElementsAre("False")) << reply;
        EXPECT_EQ(snapshot(), before) << reply;
    }
    // The page is no game reply at all: the request failed.
    EXPECT_EQ(TakeErrorsWith("Cannot read the reply to Net_Login"), 1);
}

TEST_F(SendersTest, ThePiggyBankTakesEveryReportButOnlyCode100CountsAsLoaded) {
    PiggyBankInfo& bank = DataManager::ContentsDataInfo().PiggyBankInfo();
    // The observer runs before the completion, so the first reply gives "True 40" and then "True".
    // Code 7 overrides the isLoaded in the second body, while its 50 coins are still taken. The
    // last reply does not reach the observer at all.
    bank.dataChangeObserver.Add({this, [&] {
                                     Record<bool, int>()(bank.piggyBankData.isLoaded,
                                                         bank.piggyBankSaveCountObsever.Get());
                                 }});

    Send::Net_PiggyBankInfo(Record<bool>());
    Reply(R"({"result":true,"data":{"code":100,"piggySavedCoin":40}})");
    Send::Net_PiggyBankInfo();
    Reply(R"({"result":true,"data":{"isLoaded":true,"code":7,"piggySavedCoin":50}})");
    Send::Net_PiggyBankInfo(Record<bool>());
    Reply(kAccepted);

    EXPECT_THAT(answers, ElementsAre("True 40", "True", "False 50", "False"));
}

TEST_F(SendersTest, LoadingALevelNeverAnswersAnotherOne) {
    const Send::Level stored = DataManager::LevelData().GetLevelData(3);
    Send::Level answer;
    const auto load = [&] {
        // Cleared first, so that a completion that does not run cannot pass with the answer of the
        // call before.
        answer = nullptr;
        Send::Net_LoadLevel({this, [&](Send::Level level) { answer = level; }}, "other", 3);
    };

    load();
    Fail();
    EXPECT_EQ(answer, stored);
    // Level 4 is no answer to a request for level 3: the asker gets the stored level, and nothing
    // counts as downloaded.
    for (const char* reply : {kAccepted, R"({"result":true,"data":{"gid":4}})"}) {
        load();
        Reply(reply);
        EXPECT_EQ(answer, stored);
        EXPECT_FALSE(DataManager::LevelData().lastDownloadedLevelData);
    }

    load();
    Reply(R"({"result":true,"data":{"gid":3,"move":99}})");
    EXPECT_THAT(LastBody(), HasSubstr(R"("vl_uid":"other")"));
    EXPECT_EQ(answer->move, 99);
    EXPECT_EQ(DataManager::LevelData().GetLevelData(3), answer);
}

// Fewer levels than asked for are taken as they come, with version 5 from the reply. A refusal and
// a failure both give no levels and the 4 that was passed in.
TEST_F(SendersTest, ALevelRangeComesWithItsVersionOrEmptyWithTheOneAskedFor) {
    const auto load = [this] {
        const auto record = [this](const std::vector<Send::Level>& levels, int version) {
            Record<std::size_t, int>()(levels.size(), version);
        };
        Send::Net_LoadNewLevels({this, record}, 21, 121, 4);
    };

    load();
    Reply(R"({"result":true,"game_level_version":5,"levelDataList":[{"gid":21},{"gid":22}]})");
    EXPECT_THAT(LastBody(), EndsWith(R"("startLevel":21,"endLevel":121,"game_level_version":4})"));
    load();
    Reply(R"({"result":false})");
    load();
    Fail();

    EXPECT_THAT(answers, ElementsAre("2 5", "0 4", "0 4"));
}

TEST_F(SendersTest, JewelsAreSpentWithTheRequestAndTheServersReplySetsTheBalance) {
    int& jewels = DataManager::MyInfo().cash;
    jewels = 20;

    // 20 less 5 is 15 at once, and the reply's 14 then replaces it; the log gives both as 15/14.
    Send::Net_UseJewel(Enum_JewelUseType::Move5, 5, Record<bool>());
    EXPECT_EQ(jewels, 15);
    Reply(R"({"result":true,"remain_cash":14})");
    EXPECT_EQ(jewels, 14);
    // 14 less 4 is 10, and the 11 in the refusal replaces it. The asker gets the refusal's figures
    // for jewels and items as well.
    Send::Net_IngameItemPurchase(2, 1, 4, Record<bool, int, int>());
    Reply(R"({"result":false,"error":2,"data":{"remain_cash":11,"remain_item":3}})");
    EXPECT_EQ(jewels, 11);
    // 50 is more than the 11 left: that is logged and nothing is taken off, yet the request goes
    // out and the reply's 0 counts.
    Send::Net_IngameItemPurchase(2, 1, 50, Record<bool, int, int>());
    Reply(R"({"result":true,"data":{"remain_cash":0,"remain_item":6}})");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Move5 remain cash error : 15/14", "Total Cash Error : 10/11",
                            "cash is not emough", "Total Cash Error : 11/0"));

    // NotEnoughCoin as a refusal, with the server's figure.
    jewels = 9;
    Send::Net_UseJewel(Enum_JewelUseType::Move5, 5, Record<bool>());
    server.Script({{400, R"({"result":false,"error":2,"remain_cash":8})"}});
    Settle();
    EXPECT_EQ(jewels, 8);
    TakeErrors();
    Client().ProcessUnsentMessages();
    Settle();
    TakeErrors();

    // 8 less 1 is 7. The asker hears False after the failure, but the jewel stays spent, since the
    // parked request is sent again below.
    Send::Net_UseJewel(Enum_JewelUseType::Move5, 1, Record<bool>());
    Fail();
    EXPECT_EQ(jewels, 7);
    Client().ProcessUnsentMessages();
    Settle();  // A reply that states no balance leaves the local one.

    EXPECT_THAT(answers, ElementsAre("True", "False 11 3", "True 0 6", "False", "False"));
    Relaunch();
    EXPECT_EQ(DataManager::MyInfo().cash, 7);
}

TEST_F(SendersTest, AnAskerThatIsGoneIsNotToldButTheReplyStillCounts) {
    DataManager::MyInfo().cash = 20;
    rt::GameObject& popup = rt::GameObject::Create("popup");
    Send::Net_UseJewel(Enum_JewelUseType::Move5, 5, {&popup, [](bool) { ADD_FAILURE(); }});
    // The popup has to go before Reply runs the frames that bring the answer.
    popup.Destroy();
    Reply(R"({"result":true,"remain_cash":15})");
    EXPECT_EQ(DataManager::MyInfo().cash, 15);
}

// Without an answer the ad reward falls back to 0 and the level end to the 30 coins it was called
// with; when the reply states 45, that figure is used instead.
TEST_F(SendersTest, RewardsComeFromTheReplyOrFallBack) {
    DataManager::GameInfo().gameResultCalcTable.version = 6;
    const auto endLevel = [this] {
        Send::Net_LevelEnd(9, true, {1}, 30, 4, true, false, Record<bool, int>());
    };

    Send::Net_ADReward(6, 1, Record<bool, int>());
    Reply(R"({"result":true,"data":{"remain_item":3}})");
    Send::Net_ADReward(6, 1, Record<bool, int>());
    Fail();
    Client().ProcessUnsentMessages();  // The parked reward goes ahead of the newer level end.
    Settle();
    endLevel();
    Reply(R"({"result":true,"data":{"user_earn_coins":45}})");
    endLevel();
    Fail();

    EXPECT_THAT(LastBody(),
                EndsWith(R"("gid":9,"table_version":6,"game_result":true,"remain_items":[1],)"
                         R"("earn_coins":30,"remain_moves":4,"view_ad":true,"use_cash":false})"));
    EXPECT_THAT(answers, ElementsAre("True 3", "False 0", "True 45", "False 30"));
}

TEST_F(SendersTest, NoticesGoToTheirPaths) {
    Send::Net_LevelSuccessCount(1);
    Send::Net_ADView(TO_SERVER_LOG_ADID::ADD_LIFE_5);
    Send::Net_IngameItemUse(2);
    Send::Net_SetEpisodePrologue(10011, 1);
    // The four notices carry must-send numbers and the episode switch an ordinary one; settling in
    // between keeps the order of arrival fixed.
    Settle();
    Send::Net_SwitchEpisode(10011, 1);
    Settle();

    EXPECT_THAT(Received(),
                ElementsAre("//saveLevelSuccessCount 15235", "//ad/view 15236", "//item/use 15237",
                            "//logs/set_prologue 15238", "//episode_special/move 1"));
}

// JSON inside JSON: the purchase is a string in the payload, which is itself a string in the
// receipt, so the innermost has to be written first.
std::string ReceiptWith(const std::string& skuDetails) {
    const PayLoadJson purchase{"GPA 1", "pkg", "ignored", 1700000000000, 0, R"({"accountId":"é"})",
                               "t_k"};
    return Write(NewReceipt{.Payload = Write(Payload{Write(purchase), "sig", skuDetails})});
}

// The productId inside the signed data comes from the details, "sku", and replaces the "ignored"
// of the purchase; the productID beside it is the one the caller gave. Quotes and braces become
// lower-case hex escapes, a space becomes a plus, é becomes its two UTF-8 bytes %c3%a9, and
// underscores stay.
TEST_F(SendersTest, APurchaseCheckCarriesTheSignedDataEscaped) {
    Send::Net_Purchase_HardCurrency("piggy", Enum_PurchaseType::package,
                                    ReceiptWith(R"({"productId":"sku"})"), Record<bool, bool>());
    Reply(R"({"result":true,"data":{"isSuccess":true}})");

    EXPECT_THAT(answers, ElementsAre("True True"));
    EXPECT_THAT(
        LastBody(),
        EndsWith(
            R"("productID":"piggy","purchase_type":"package","purchase_data":")"
            "%7b%22orderId%22%3a%22GPA+1%22%2c%22packageName%22%3a%22pkg%22%2c"
            "%22productId%22%3a%22sku%22%2c%22purchaseTime%22%3a1700000000000%2c"
            "%22purchaseState%22%3a0%2c%22developerPayload%22%3a%22%7b"
            "%5c%22developerPayload%5c%22%3a%5c%22%5c%22%2c%5c%22is_free_trial%5c%22%3afalse%2c"
            "%5c%22has_introductory_price_trial%5c%22%3afalse%2c%5c%22is_updated%5c%22%3afalse%2c"
            "%5c%22accountId%5c%22%3a%5c%22%c3%a9%5c%22%7d%22%2c"
            "%22purchaseToken%22%3a%22t_k%22%7d"
            R"(","data_signature":"sig"})"));
}

TEST_F(SendersTest, AReceiptWithoutSignedDataFailsWithoutARequest) {
    for (const std::string& receipt : {ReceiptWith(""), std::string("nonsense")}) {
        Send::Net_Purchase_HardCurrency("piggy", Enum_PurchaseType::cash, receipt,
                                        Record<bool, bool>());
    }
    // No request was made, and the completions have not run inside the call: they come with the
    // next frame, so an asker is not called back while it is still asking.
    EXPECT_TRUE(Core().IsIdle());
    EXPECT_THAT(answers, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(answers, ElementsAre("False False", "False False"));
    EXPECT_EQ(TakeErrorsWith("holds no signed purchase"), 2);
}

}  // namespace
}  // namespace lark::test
