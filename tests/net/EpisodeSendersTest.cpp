/*
 * Checks what buying a decoration and moving through an episode do at once on the client, what
 * they send, and how the server's answer changes the result. The fixture loads the first episode
 * and makes it current before each test. Buy then spends and stores locally, and Reply or a
 * scripted answer confirms, corrects or undoes that. Answers given to the purchase callback are
 * collected as text in the order they come.
 */
#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "lobby/EpisodeData.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "services/AssetBundleDataManager.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Send = NetworkMessageFunctions;

class EpisodeSendersTest : public ServerTest {
protected:
    // The loading is a method of its own because ASSERT_NE returns from the function it stands in,
    // which a constructor does not allow.
    EpisodeSendersTest() { LoadFirstEpisode(); }

    void LoadFirstEpisode() {
        AssetBundleDataManager::Instance()->InitAssetBundleLoader();
        AssetBundleDataManager::Instance()->GetAssetBundle(
            "episodedata001-1", {}, [this](const AssetBundle* package) {
                ASSERT_NE(package, nullptr);
                episode = *EpisodeData::FromPackage(*package);
            });
        // The check inside the callback leaves only the callback, and does not run at all if the
        // package has not arrived, so the result is checked again here.
        ASSERT_NE(episode, nullptr);
        DataManager::EpisodeProgress().SetCurrentEpisodeData(episode);
    }

    // A slot and an item are given as indexes from 0. Each answer becomes one line, the result and
    // then the coins, such as "True 65".
    void Buy(int slot, int item, int price) {
        DataManager::EpisodeProgress().SetCurrentEpisodeSlotItem(
            slot, item, price, {this, [this](bool result, int coins) {
                                    answers.push_back(rt::Format("{0} {1}", result, coins));
                                }});
    }

    static int Coins() { return DataManager::MyInfo().GetCoin(); }
    // Gives the item's index plus one: item 0 reads as 1 and item 1 as 2. A slot whose purchase
    // was undone reads -1.
    static int Stored(int slot) {
        return DataManager::EpisodeProgress().CurrentEpisodeProgressInfo().selectedSlotItems.at(
            slot);
    }
    void Reply(int status, std::string body) {
        server.Script({{status, std::move(body)}});
        Settle();
    }

    std::shared_ptr<EpisodeData> episode;
    std::vector<std::string> answers;
};

TEST_F(EpisodeSendersTest, APurchaseIsSpentStoredAndSavedWithItsRequestAndSurvivesAKill) {
    DataManager::MyInfo().coin = 100;
    // The held answer lets the checks below see what the purchase does by itself: 100 - 30 = 70
    // coins, and item 0 stored as 1.
    server.Script({{200, R"({"result":true,"data":{"remain_coin":70})", Delivery::Held}});
    Buy(1, 0, 30);
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(Stored(1), 1);
    EXPECT_EQ(episode->listDecorationSlots[1].GetCurrentSelectedItemIdx(), 0);
    AwaitRequests(1);
    const LoopbackServer::Request sent = server.requests().back();
    EXPECT_THAT(sent.path, EndsWith("/episode/save"));
    EXPECT_THAT(sent.body,
                EndsWith(rt::Format(R"("itemID":{0},"isPurchase":true)",
                                    GlobalFunctions::GetSlotItemCode(1, 1, 1, 0)) +
                             "}"));

    // Killed before the answer: the spend, the choice and the request are all on disk.
    Relaunch();
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(DataManager::EpisodeProgress().Find(10011)->selectedSlotItems.at(1), 1);
    // Sends the kept request again. The coins must stay at 70, since the spend was saved with the
    // request; spending again would give 40.
    Client().ProcessUnsentMessages();
    Reply(200, R"({"result":true,"data":{"remain_coin":70}})");
    EXPECT_EQ(Coins(), 70);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(EpisodeSendersTest, TheServersCoinsCountOnceNoOtherCoinRequestIsOnItsWay) {
    DataManager::MyInfo().coin = 100;
    // Locally the two purchases leave 100 - 30 - 40 = 30. The first answer's 65 knows nothing of
    // the second purchase, so taking it over would hand back coins already spent.
    server.Script({{200, R"({"result":true,"data":{"remain_coin":65}})", Delivery::Held},
                   {200, R"({"result":true,"data":{}})"}});
    Buy(0, 2, 30);
    Buy(1, 0, 40);
    EXPECT_EQ(Coins(), 30);
    server.Release();
    AwaitRequests(2);
    Settle();
    // The first answer came while the second purchase was on its way, and the second states no
    // coins: the local count stands.
    EXPECT_EQ(Coins(), 30);
    // The callback gets the coins that its own answer states, 65, even though they were not taken
    // over. The second answer states none, so the local 30 is passed instead.
    EXPECT_THAT(answers, ElementsAre("True 65", "True 30"));
    // A free change states the coins too; nothing is spent.
    Buy(0, 1, 0);
    Reply(200, R"({"result":true,"data":{"remain_coin":25}})");
    EXPECT_THAT(server.requests().back().body, HasSubstr(R"("isPurchase":false)"));
    // Item 1 replaces the item 2 bought above, so the slot goes from 3 to 2.
    EXPECT_EQ(Stored(0), 2);
    EXPECT_EQ(Coins(), 25) << "the server's count, once nothing else is on its way";
}

TEST_F(EpisodeSendersTest, ARefusedPurchaseIsUndoneAndTheServersCoinsStand) {
    DataManager::MyInfo().coin = 100;
    Buy(0, 1, 30);
    Reply(400, R"({"result":false,"error":2,"data":{"remain_coin":100}})");
    // The purchase had been stored and paid for on the client when the refusal came, so the
    // choice, the purchased mark and the coins all have to go back.
    EXPECT_EQ(Stored(0), -1);
    EXPECT_FALSE(episode->listDecorationSlots[0].IsPurchased());
    EXPECT_EQ(Coins(), 100);
    // The message counts slots from 1, so slot 0 appears as slot 1.
    EXPECT_EQ(TakeErrorsWith("refused the purchase of slot 1 of episode 10011"), 1);
    TakeErrors();
}

TEST_F(EpisodeSendersTest, TheEpisodesRequestsGoToTheirPathsWithTheirEffects) {
    bool prologue = false;
    bool cleared = false;
    Send::Net_SetEpisodePrologue(10011, 0, [&prologue] { prologue = true; });
    // Checked before Settle: this callback and the one that sets cleared run inside the call and
    // do not wait for the server.
    EXPECT_TRUE(prologue);
    Settle();
    Send::Net_EpisodeClear(10011, {this, [this](bool ok) { answers.push_back(ok ? "y" : "n"); }},
                           [&cleared] { cleared = true; });
    EXPECT_TRUE(cleared);
    // Settling after each request fixes the order in which they arrive, which the indexes below
    // rely on.
    Settle();
    Send::Net_SwitchEpisode(10012, 0);
    Settle();
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_THAT(requests[0].path, EndsWith("/logs/set_prologue"));
    EXPECT_THAT(requests[0].body, EndsWith(R"("episodeCode":10011})"));
    EXPECT_THAT(requests[1].path, EndsWith("/episode/clear"));
    EXPECT_THAT(requests[2].path, EndsWith("/episode/move"));
    EXPECT_THAT(requests[2].body, EndsWith(R"("episodeCode":10012})"));
    EXPECT_THAT(answers, ElementsAre("y"));
}

}  // namespace
}  // namespace lark::test
