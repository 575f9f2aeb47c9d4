// The shops from the lobby, bought through a scripted store and checked by the server's double.

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

#include "data/DataManager.h"
#include "data/ItemIds.h"
#include "data/config/GameOptionInfo.h"
#include "data/player/LifeSystem.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/shop/PiggyBank.h"
#include "lobby/shop/PurchaseRoad.h"
#include "lobby/shop/ShopPopups.h"
#include "lobby/topbar/UILobbyTop.h"
#include "net/NetworkClient.h"
#include "net/NetworkDefines.h"
#include "runtime/core/World.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "services/store/AOSReceipt.h"
#include "services/store/IAPManager.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/FakeStore.h"
#include "tests/support/GameServerDouble.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Outcome = FakeStore::Outcome;

constexpr int kHammer = static_cast<int>(Enum_ItemIID::Hammer);
constexpr int kWild = static_cast<int>(BOOSTER_IID::WILD);

// The shipped game data with the piggy bank and the special offer on from level 1.
std::string GameSpecWithOffersOn() {
    std::ifstream file(std::string(LARKSPIRE_ASSETS_DIR) + "/cacheGameInfo.dat");
    nlohmann::json spec = nlohmann::json::parse(file);
    for (nlohmann::json& option : spec["optionList"]) {
        const int oid = option["oid"];
        if (oid == 7 || oid == 9) option["option_value"] = "1";
        if (oid == 8 || oid == 10) option["option_value"] = "1";
    }
    return spec.dump();
}

// Joins the lobby to a server double and a scripted store. The two meet in the store key: the
// server checks purchases against the store's public key, so they are accepted unless a test
// replaces that key. A typical test scripts the server's record or the store, enters the lobby,
// taps its way to a purchase, waits with Settles() and then compares the device, the server's
// record and the store's lists.
class ShopTest : public LobbyTest {
protected:
    ShopTest() {
        server.AnswerPlainly({"/auth/version", "/loadLevel"});
        server.SetStoreKey(FakeStore::Key().PublicKeyBase64());
        server.SetGameSpec(GameSpecWithOffersOn());
        // Seeded before the first launch, so that login hands the record to the device. Purchases
        // add to this stock, which is why the tests read a baseline in the lobby and check
        // differences.
        server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
            record.jewels = 100;
            for (int iid = 2; iid <= 8; ++iid) record.items[iid] = 3;
        });
        NetworkDefines::NET_SERVER_ADDR = server.address();
        NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
    }
    // The body runs before the members are destroyed, so Restart still finds the server and the
    // store alive. The address is static and outlives the fixture, hence it is cleared by hand.
    ~ShopTest() override {
        Restart();
        NetworkDefines::NET_SERVER_ADDR.clear();
    }

    void EnterLobby() {
        LaunchToLobby();
        CloseAllPopups();
    }
    GameServerDouble::Device Server() const { return server.device(device.uniqueId); }
    static int Jewels() { return DataManager::MyInfo().GetCash(); }
    static int Items(int iid) { return DataManager::MyInfo().GetMyItemInfo(iid)->ItemCount(); }
    static bool BlockerShown() {
        return UILoadingBlocker::Instance()->goBlocker->gameObject().activeInHierarchy();
    }
    // Until the server has answered every request and the blocker is down.
    [[nodiscard]] bool Settles() {
        // Both conditions must hold in the same check, as either can be true while the other is
        // still pending. False means that the wait gave up, so callers wrap this in ASSERT_TRUE.
        return Await(
            [] { return NetworkClient::Instance()->networkCore().IsIdle() && !BlockerShown(); });
    }
    static std::string Named() { return Popup() ? Popup()->gameObject().name : "nothing"; }
    // Buys the row of the jewel store with that many jewels.
    void BuyPack(int jewels) {
        auto* shop = PopupOf<PopUpJewelStore>();
        ASSERT_NE(shop, nullptr);
        RunSeconds(1);
        for (const rt::Ref<JewelItem>& row : shop->rows) {
            // The row is picked by the number it displays. If no row shows it, nothing is tapped
            // and the caller notices by the unchanged jewels.
            if (row->itemCount->text == std::to_string(jewels))
                TapObject(row->onPurchase->gameObject());
        }
    }

    GameServerDouble server;
    FakeStore store;
};

TEST_F(ShopTest, TheJewelStoreShowsSixPacksInOrderWithTheirTagsAndPrices) {
    EnterLobby();
    Tap("JewelShop");
    auto* shop = PopupOf<PopUpJewelStore>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->rows.size(), 6u);
    const char* counts[] = {"800", "2200", "5000", "11000", "23000", "47000"};
    // k counts from 0 while the icons count from 1: the third row, k == 2, holds 5000 jewels,
    // shows icon_jam_3 and alone carries the most tag; the last, k == 5, holds 47000 and alone
    // carries the best tag.
    for (std::size_t k = 0; k < 6; ++k) {
        const JewelItem& row = *shop->rows[k];
        EXPECT_EQ(row.itemCount->text, counts[k]);
        EXPECT_EQ(row.itemName->text, PopUpJewelStore::productNameList_temp[k]);
        EXPECT_EQ(row.itemIcon->sprite.name, "icon_jam_" + std::to_string(k + 1));
        EXPECT_EQ(row.goMostTag->activeSelf(), k == 2) << k;
        EXPECT_EQ(row.goBestTag->activeSelf(), k == 5) << k;
        EXPECT_THAT(row.price->text, HasSubstr("$"));
    }
}

// The counter's way leads a player who never paid through the starter pack; each purchase is
// checked by the server, which then holds what the device holds, also after the next login.
TEST_F(ShopTest, JewelsFromTheCounterAndThePlusWithTheStarterPackFirst) {
    EnterLobby();
    // Baselines for the whole test. The expected gains add up from here: 1000 with the starter
    // pack, 3200 after the 2200 pack, 4000 after the 800 pack.
    const int jewels = Jewels();
    const int hammers = Items(kHammer);
    Tap("JewelCounter");
    ASSERT_EQ(Named(), "PopUpStaterPack");
    EXPECT_EQ(TextOf("Price"), "Only US $1.99");
    Tap("Buy");
    ASSERT_TRUE(Settles());
    EXPECT_EQ(Jewels(), jewels + 1000);
    EXPECT_EQ(Items(kHammer), hammers + 2);
    EXPECT_EQ(DataManager::StatisticInfo().boughtStartPack, 1);
    EXPECT_EQ(DataManager::StatisticInfo().isPaymentUser, 1);
    EXPECT_EQ(Named(), "PopUpStaterPack") << "it stays open after a purchase";
    Popup()->Close();
    RunSeconds(1);
    ASSERT_EQ(Named(), "PopUpJewelStore") << "the jewel store waits behind it";
    BuyPack(2200);
    ASSERT_TRUE(Settles());
    EXPECT_EQ(Jewels(), jewels + 3200);
    EXPECT_EQ(Named(), "PopUpJewelStore");
    CloseAllPopups();

    Tap("JewelShop");
    ASSERT_EQ(Named(), "PopUpJewelStore") << "a payer goes to the jewel store";
    BuyPack(800);
    ASSERT_TRUE(Settles());
    EXPECT_EQ(Jewels(), jewels + 4000);
    EXPECT_EQ(TextOf("Jewels"), std::to_string(jewels + 4000));
    // One starter pack and two jewel packs make three orders. Comparing the server with the device
    // matters, since a grant on the device alone would pass the sums above.
    EXPECT_EQ(Server().orders.size(), 3u);
    EXPECT_EQ(Server().jewels, Jewels());
    EXPECT_EQ(Server().items.at(kWild), Items(kWild));
    EXPECT_EQ(store.confirmed.size(), 3u);
    // Nothing of a receipt reaches the log.
    for (const StorePurchase& purchase : store.delivered) {
        // The receipt is unpacked to get at the values that must stay out of the log. The first 24
        // characters of the signature suffice as a probe: they match whether it was logged whole
        // or cut off further on.
        const AOSReceipt receipt(purchase.receipt);
        for (const std::string& secret : {receipt.payLoadJson->orderId, purchase.transactionId,
                                          receipt.payload->signature.substr(0, 24)}) {
            EXPECT_FALSE(Logged(secret)) << secret;
        }
    }

    runtime().Quit();
    Restart();
    EnterLobby();
    EXPECT_EQ(Jewels(), jewels + 4000) << "the login's record is the device's";
    EXPECT_EQ(Items(kHammer), hammers + 2);
}

TEST_F(ShopTest, OfflineOrWithTheStoreNotReadyTheWaysOpenNoShop) {
    // Scripted before the launch, because the store is started on the way to the lobby.
    store.start = FakeStore::Start::Fail;
    EnterLobby();
    TakeErrors();
    const int starts = store.starts;
    Tap("JewelShop");
    EXPECT_EQ(Named(), "nothing");
    EXPECT_EQ(store.starts, starts + 1) << "a store that failed is started again";
    TakeErrors();
    // Offline, the tap ends at the connection popup without another start of the store, so the
    // count stays where the first tap left it.
    device.reachable = false;
    Tap("JewelCounter");
    EXPECT_EQ(Named(), "PopUpConnectionLost");
    EXPECT_EQ(store.starts, starts + 1);
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, HasSubstr("Billing failed"));
}

TEST_F(ShopTest, AStoreFailureGrantsNothingAndKeepsThePopupOpen) {
    EnterLobby();
    const int jewels = Jewels();
    // Used up in order: the 800 pack is cancelled, then the starter pack fails. A cancelled
    // purchase does not make the player a payer, so the counter still leads to the starter pack
    // for the second try.
    store.outcomes = {Outcome::Cancel, Outcome::Failure};
    Tap("JewelShop");
    BuyPack(800);
    ASSERT_TRUE(Settles());
    EXPECT_EQ(Named(), "PopUpJewelStore");
    CloseAllPopups();
    Tap("JewelCounter");
    Tap("Buy");
    ASSERT_TRUE(Settles());
    // Exactly one error for two attempts: the failure logs it, the cancellation logs nothing.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(" 구매 실패 ")));
    EXPECT_EQ(Named(), "PopUpStaterPack");
    EXPECT_EQ(Jewels(), jewels);
    EXPECT_TRUE(Server().orders.empty());
}

// With 350 saved and 300 needed the bank counts as full, yet the popup measures against 400; a
// purchase pays what the bank needs, once the server has accepted it.
TEST_F(ShopTest, ThePiggyBankFillsAndPaysWhatItNeeds) {
    server.EditDevice(device.uniqueId,
                      [](GameServerDouble::Device& record) { record.piggySavedCoin = 350; });
    EnterLobby();
    ASSERT_TRUE(Await([] { return CanUsePiggy(); }));
    EXPECT_TRUE(DataManager::ContentsDataInfo().PiggyBankInfo().IsFull());
    EXPECT_EQ(TextOf("Count"), "FULL");
    Tap("PiggyBank");
    ASSERT_TRUE(Await([] { return PopupOf<PopUpPiggyBank>() != nullptr; }));
    auto* bank = PopupOf<PopUpPiggyBank>();
    EXPECT_EQ(bank->txtCount->text, "350/400");
    // 350 covers the 300 needed but not the popup's 400, so the lobby button reads FULL while the
    // buy button inside is still the inactive one. The two limits must be kept apart.
    EXPECT_TRUE(bank->btnBuyDeActive->activeSelf());
    EXPECT_FALSE(bank->btnBuyActive->activeSelf());
    EXPECT_TRUE(bank->pigIcons[1]->activeSelf());
    EXPECT_EQ(bank->txtSaleRate->text, "30%");
    CloseAllPopups();

    // The record changes while the game runs, so the count of 450 below shows that the device has
    // fetched it anew.
    server.EditDevice(device.uniqueId,
                      [](GameServerDouble::Device& record) { record.piggySavedCoin = 450; });
    const int jewels = Jewels();
    Tap("PiggyBank");
    ASSERT_TRUE(Await([] { return PopupOf<PopUpPiggyBank>() != nullptr; }));
    EXPECT_EQ(PopupOf<PopUpPiggyBank>()->txtCount->text, "450/400");
    Tap("BuyActive");
    ASSERT_TRUE(Settles());
    EXPECT_EQ(store.asked.back(), "lkp_piggy_bank");
    EXPECT_EQ(Named(), "nothing") << "the popup closes on the server's answer";
    // The payout is the 300 needed, not the 450 saved. The saved coins still drop to 0 on both
    // sides, so the surplus of 150 is not carried over.
    EXPECT_EQ(Jewels(), jewels + 300);
    EXPECT_EQ(DataManager::ContentsDataInfo().PiggyBankInfo().piggyBankData.piggySavedCoin, 0);
    EXPECT_EQ(DataManager::StatisticInfo().purchase.totlaPurchaseJewelCount, 300);
    EXPECT_EQ(Server().jewels, Jewels());
    EXPECT_EQ(Server().piggySavedCoin, 0);
}

// The server saves a share of every level won; the bank, full after two wins, pays what it needs.
TEST_F(ShopTest, ThePiggyBankFillsAsLevelsAreWonAndPaysWhatItNeeds) {
    server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
        record.piggyEachCoin = 250;
        // With 500 needed the popup's limit is 500 too, unlike the 400 it shows for a need of 300.
        // Two wins at 250 each reach it exactly.
        record.piggyNeedCoin = 500;
    });
    EnterLobby();
    ASSERT_TRUE(Await([] { return CanUsePiggy(); }));
    EXPECT_EQ(TextOf("Count"), "0");
    const struct {
        const char* count;
        int pig;
        bool full;
    } afterWins[] = {{"250/500", 1, false}, {"500/500", 2, true}};
    for (const auto& [count, pig, full] : afterWins) {
        SCOPED_TRACE(count);
        WinTheNextLevel();
        CloseAllPopups();
        Tap("PiggyBank");
        ASSERT_TRUE(Await([] { return PopupOf<PopUpPiggyBank>() != nullptr; }));
        auto* bank = PopupOf<PopUpPiggyBank>();
        EXPECT_EQ(bank->txtCount->text, count);
        EXPECT_TRUE(bank->pigIcons[pig]->activeSelf());
        EXPECT_EQ(bank->btnBuyActive->activeSelf(), full);
        // After the second win the popup stays open, since the purchase below taps its buy button.
        if (!full) CloseAllPopups();
    }
    EXPECT_EQ(Server().AppliedTo("/saveLevelSuccessCount"), 2);
    // Read after the wins, so that jewels a won level may have brought do not count toward the
    // 500.
    const int jewels = Jewels();
    Tap("BuyActive");
    ASSERT_TRUE(Settles());
    EXPECT_EQ(Named(), "nothing");
    EXPECT_EQ(Jewels(), jewels + 500);
    EXPECT_EQ(DataManager::ContentsDataInfo().PiggyBankInfo().piggyBankData.piggySavedCoin, 0);
    EXPECT_EQ(Server().jewels, Jewels());
    EXPECT_EQ(Server().piggySavedCoin, 0);
}

TEST_F(ShopTest, APiggyBankTheServerRefusesGrantsNothing) {
    // Replaces the key set by the fixture before any purchase is made. The store's receipts then
    // no longer verify on the server, which refuses the purchase.
    server.SetStoreKey(platform::RsaKey::Generate()->PublicKeyBase64());  // Not the store's.
    server.EditDevice(device.uniqueId,
                      [](GameServerDouble::Device& record) { record.piggySavedCoin = 500; });
    EnterLobby();
    const int jewels = Jewels();
    Tap("PiggyBank");
    ASSERT_TRUE(Await([] { return PopupOf<PopUpPiggyBank>() != nullptr; }));
    Tap("BuyActive");
    ASSERT_TRUE(Settles());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("refused a purchase of lkp_piggy_bank")));
    // A refusal closes the popup just as an acceptance does. The difference lies in the jewels and
    // in the order, which stays on record as Refused.
    EXPECT_EQ(Named(), "nothing");
    EXPECT_EQ(Jewels(), jewels);
    EXPECT_EQ(Server().refusedPurchases, 1);
    EXPECT_EQ(DataManager::StatisticInfo().purchaseOrders.back().state, PurchaseOrder::Refused);
}

TEST_F(ShopTest, TheSpecialOfferIsGrantedOnceTheServerAccepts) {
    EnterLobby();
    const int jewels = Jewels();
    const int hammers = Items(kHammer);
    Tap("SpecialOffer");
    ASSERT_EQ(Named(), "PopUpBlackFriday");
    EXPECT_TRUE(DataManager::ContentsDataInfo().IsBlackFridaySessionPopUp);
    EXPECT_EQ(TextOf("Price"), "Only US $4.99");
    Tap("Buy");
    ASSERT_TRUE(Settles());
    EXPECT_EQ(store.asked.back(), "lkp_special_499");
    EXPECT_EQ(Named(), "nothing");
    EXPECT_EQ(Jewels(), jewels + 300);
    EXPECT_EQ(Items(kHammer), hammers + 3);
    // A lower bound, not an exact number, because the time runs down while the purchase settles.
    EXPECT_GT(LifeSystem::Instance()->UnlimitedLifeTimeLeft(), 10000);
    EXPECT_EQ(Server().jewels, Jewels());
}

// The store may hand an order over again (a confirmation that did not reach it): nothing more is
// granted or credited.
TEST_F(ShopTest, AnOrderHandedOverAgainIsGrantedOnce) {
    EnterLobby();
    Tap("JewelShop");
    BuyPack(800);
    ASSERT_TRUE(Settles());
    // Read after the first grant, so an unchanged number means that the second handover added
    // nothing.
    const int jewels = Jewels();
    store.HandOver(store.delivered.at(0));
    ASSERT_TRUE(Settles());
    EXPECT_EQ(Jewels(), jewels);
    EXPECT_EQ(Server().orders.size(), 1u);
    EXPECT_EQ(Server().jewels, Jewels());
    EXPECT_EQ(store.confirmed.size(), 2u) << "and confirmed again";
}

TEST_F(ShopTest, APiggyBankTheServerHasNotLoadedAsksForARefresh) {
    server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
        record.piggyCode = 101;
        record.piggySavedCoin = 120;
    });
    EnterLobby();
    // A fixed second instead of an Await, because the test expects that something does not happen:
    // the bank must still be unusable after its answer has had time to arrive.
    RunSeconds(1);
    EXPECT_FALSE(CanUsePiggy());
    EXPECT_EQ(TextOf("Count"), "Refresh");
}

TEST_F(ShopTest, TheLobbyButtonsHideBelowTheirLevelOrWithTheirOptionOff) {
    server.SetGameSpec("");
    EnterLobby();
    EXPECT_EQ(rt::World::Current().FindByName("PiggyBank"), nullptr);
    EXPECT_EQ(rt::World::Current().FindByName("SpecialOffer"), nullptr);
}

TEST(JewelCounterTest, DigitsAreGroupedInThrees) {
    // Groups are counted from the right: 12345 starts with a short group of two, 999 is the
    // largest number without a comma, and 1000000 needs two.
    EXPECT_EQ(GroupDigits(12345), "12,345");
    EXPECT_EQ(GroupDigits(999), "999");
    EXPECT_EQ(GroupDigits(1000000), "1,000,000");
}

}  // namespace
}  // namespace lark::test
