/*
 * Tests the booster switches of the level start popup and the shop behind them. Switching one on
 * only notes the choice in GlobalDataStorage; the owned count in MyInfo goes down once the level
 * has placed the booster. A switch with nothing left opens the shop instead. The tests tap the
 * switches and compare both stores with the texts on screen. The first fixture works without a
 * server, while the second goes from login through buying to the placed tiles against the server's
 * double.
 */
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "data/GlobalDataStorage.h"
#include "data/ItemIds.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/PopUpBoosterShop.h"
#include "lobby/popups/UIBooster.h"
#include "net/NetworkDefines.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/GameServerDouble.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kRocket = static_cast<int>(BOOSTER_IID::ROCKET);
constexpr int kTnt = static_cast<int>(BOOSTER_IID::TNT);
// The same booster is called UFO in the shop's text and among the board's tile codes. Its id is 8,
// which the error about a missing shop entry prints.
constexpr int kWild = static_cast<int>(BOOSTER_IID::WILD);

class BoosterTest : public LobbyTest {
protected:
    LevelStartPopup& OpenLevelStart() {
        // Opens the popup directly, without a ball on the map, and with the data of level 1
        // whatever level the player has reached. Whether the switches are locked thus depends on
        // the player and not on the level shown.
        auto* popup =
            PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
        // A function that returns a reference cannot use ASSERT, so it throws to end the test.
        if (!popup) throw rt::Error("No level start popup");
        popup->SetData(DataManager::LevelData().GetLevelData(1));
        RunSeconds(1);
        return *popup;
    }
    static UIBooster& Toggle(LevelStartPopup& popup, BOOSTER_IID iid) {
        // The reference points into the popup and is good only as long as that popup exists.
        for (const rt::Ref<UIBooster>& booster : popup.boosters) {
            if (booster->iid == iid) return *booster;
        }
        throw rt::Error("No switch for the booster");
    }
    void Switch(UIBooster& booster) { TapObject(booster.gameObject()); }
    static int Owned(int iid) { return DataManager::MyInfo().GetMyItemInfo(iid)->ItemCount(); }
    static bool Chosen(BOOSTER_IID iid) {
        return GlobalDataStorage::Instance()->NormalBoosters().contains(iid);
    }
    static void SetOwned(int iid, int count) {
        MyItemInfo& item = *DataManager::MyInfo().GetMyItemInfo(iid);
        // UpdateCount takes a difference and not a total: with 3 owned, a wanted count of 2 passes
        // -1.
        item.UpdateCount(count - item.ItemCount());
    }
};

TEST_F(BoosterTest, BelowLevelTenEverySwitchIsLockedAndShowsNoCount) {
    // One level below the unlock; the next test starts at 10 to cover the other side.
    LaunchToLobby(9);
    CloseAllPopups();
    LevelStartPopup& popup = OpenLevelStart();
    for (const rt::Ref<UIBooster>& booster : popup.boosters) {
        EXPECT_TRUE(booster->isLock());
        EXPECT_TRUE(booster->goLock->activeSelf());
        EXPECT_FALSE(booster->goCount->activeSelf());
        Switch(*booster);
        EXPECT_FALSE(booster->isOn());
    }
    EXPECT_FALSE(GlobalDataStorage::Instance()->HasNormalBooster());
    // A tap on a locked switch must not open the shop either, so the level start popup is still on
    // top.
    EXPECT_EQ(Popup(), &popup);
}

TEST_F(BoosterTest, OnAtLevelTenTheCountShowsOneLessButTheStockWaitsForTheLevel) {
    LaunchToLobby(10);
    CloseAllPopups();
    SetOwned(kTnt, 2);
    LevelStartPopup& popup = OpenLevelStart();
    UIBooster& tnt = Toggle(popup, BOOSTER_IID::TNT);
    EXPECT_FALSE(tnt.isLock());
    EXPECT_EQ(tnt.txtCount->text, "2");
    Switch(tnt);
    EXPECT_TRUE(tnt.isOn());
    EXPECT_TRUE(tnt.goIconCheck->activeSelf());
    // The check mark takes the place of the count, yet the hidden text is still brought up to
    // date: 2 owned less the chosen one is 1. The stock itself stays at 2.
    EXPECT_FALSE(tnt.goCount->activeSelf());
    EXPECT_EQ(tnt.txtCount->text, "1");
    EXPECT_TRUE(Chosen(BOOSTER_IID::TNT));
    EXPECT_EQ(Owned(kTnt), 2);

    Switch(tnt);  // Off again.
    EXPECT_FALSE(tnt.isOn());
    EXPECT_EQ(tnt.txtCount->text, "2");
    EXPECT_FALSE(Chosen(BOOSTER_IID::TNT));

    Switch(tnt);
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    EXPECT_TRUE(Chosen(BOOSTER_IID::TNT));  // Carried to the level, which places it.
}

// A choice belongs to the popup it was made on: closed without Play, it is not charged later.
TEST_F(BoosterTest, AChoiceGoesWithAPopupClosedWithoutPlay) {
    LaunchToLobby(10);
    CloseAllPopups();
    LevelStartPopup& first = OpenLevelStart();
    Switch(Toggle(first, BOOSTER_IID::WILD));
    ASSERT_TRUE(Chosen(BOOSTER_IID::WILD));
    first.Close();
    RunSeconds(1);
    // Closing the popup has to drop the choice, or the next level would place and charge a booster
    // nobody chose for it.
    EXPECT_FALSE(Chosen(BOOSTER_IID::WILD));

    // Even one left by a road that did not close the popup is not the next popup's.
    GlobalDataStorage::Instance()->AddBooster({BOOSTER_IID::ROCKET});
    LevelStartPopup& second = OpenLevelStart();
    // Opening the popup clears whatever the storage holds, so the rocket put in by hand is gone
    // from both the switch and the storage. It must not come back with Play.
    EXPECT_FALSE(Toggle(second, BOOSTER_IID::ROCKET).isOn());
    EXPECT_FALSE(GlobalDataStorage::Instance()->HasNormalBooster());
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    EXPECT_FALSE(GlobalDataStorage::Instance()->HasNormalBooster());
}

TEST_F(BoosterTest, WithNoneLeftTheSwitchOpensTheShopAndShowsTheNewCountAfter) {
    LaunchToLobby(10);
    CloseAllPopups();
    SetOwned(kRocket, 0);
    DataManager::MyInfo().SetCash(100);
    LevelStartPopup& popup = OpenLevelStart();
    UIBooster& rocket = Toggle(popup, BOOSTER_IID::ROCKET);
    // A plus sign stands where the count would be 0 and tells that a tap leads to the shop.
    EXPECT_EQ(rocket.txtCount->text, "+");
    Switch(rocket);
    auto* shop = PopupOf<PopUpBoosterShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentIID(), kRocket);
    EXPECT_EQ(shop->txtBoosterName->text, "Rocket");
    EXPECT_EQ(shop->txtCount->text, "3");
    EXPECT_EQ(shop->txtPrice->text, "30");
    EXPECT_TRUE(shop->iconBoosters.at(kRocket)->activeSelf());
    EXPECT_FALSE(shop->iconBoosters.at(kTnt)->activeSelf());

    // No server here: the request fails, the items and the spend stand, and the shop stays.
    RunSeconds(2);  // The level start popup goes out first.
    Tap("Buy");
    // The blocker covers the screen while the request runs, so its going marks the end of the
    // failed request.
    ASSERT_TRUE(Await(
        [] { return !UILoadingBlocker::Instance()->goBlocker->gameObject().activeInHierarchy(); }));
    // One purchase is a bundle of 3 for 30 jewels: from 0 rockets and 100 jewels to 3 and 70.
    EXPECT_EQ(Owned(kRocket), 3);
    EXPECT_EQ(DataManager::MyInfo().GetCash(), 70);
    EXPECT_EQ(Popup(), shop);
    shop->Close();
    RunSeconds(1);
    // The same popup comes back from behind the shop with its count renewed. Buying does not
    // choose, so the switch is still off.
    EXPECT_EQ(Popup(), &popup);
    EXPECT_FALSE(rocket.isOn());
    EXPECT_EQ(rocket.txtCount->text, "3");
}

TEST_F(BoosterTest, ABoosterTheCatalogueDoesNotSellShowsNoPriceAndCannotBeBought) {
    LaunchToLobby(10);
    CloseAllPopups();
    DataManager::MyInfo().SetCash(500);
    auto& list = DataManager::GameInfo().shopInfo.shopItemList;
    // The entry has to be gone before SetIID, which looks up the price.
    std::erase_if(list, [](const ShopItemInfo& entry) { return entry.iid == kWild; });
    auto* shop =
        PopupManager::Instance()->ShowPopup<PopUpBoosterShop>(&PopupLibrary::PopUpBoosterShop);
    ASSERT_TRUE(shop);
    shop->SetIID(BOOSTER_IID::WILD);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The booster 8 has no shop entry")));
    EXPECT_EQ(shop->txtPrice->text, "");
    EXPECT_EQ(shop->txtBoosterName->text, "UFO");
    // With no entry there is no price to charge, so the tap must leave the jewels, the count and
    // the shop as they were.
    Tap("Buy");
    EXPECT_EQ(DataManager::MyInfo().GetCash(), 500);
    EXPECT_EQ(Owned(kWild), 3);
    EXPECT_EQ(Popup(), shop);
}

TEST_F(BoosterTest, ShortOfJewelsTheShopOpensTheWayToTheJewelShop) {
    LaunchToLobby(10);
    CloseAllPopups();
    // Too little for a bundle, so Buy must neither charge nor add anything before it leads on.
    DataManager::MyInfo().SetCash(10);
    auto* shop =
        PopupManager::Instance()->ShowPopup<PopUpBoosterShop>(&PopupLibrary::PopUpBoosterShop);
    shop->SetIID(BOOSTER_IID::TNT);
    Tap("Buy");
    EXPECT_EQ(DataManager::MyInfo().GetCash(), 10);
    EXPECT_EQ(Owned(kTnt), 3);
    // A player who never paid meets the starter pack first, the jewel store behind it.
    ASSERT_TRUE(
        RunUntil([] { return Popup() && Popup()->gameObject().name == "PopUpStaterPack"; }));
    Popup()->Close();
    ASSERT_TRUE(
        RunUntil([] { return Popup() && Popup()->gameObject().name == "PopUpJewelStore"; }));
}

// Against the test server: the three boosters bought at none, switched on, and placed.
class BoosterRoadTest : public BoosterTest {
protected:
    // Price and size of one bundle as the server applies them. Three purchases cost 150 and leave
    // 50 of the 200 jewels.
    static constexpr int kPrice = 50;
    static constexpr int kCount = 3;

    BoosterRoadTest() {
        for (const char* path : {"/auth/version", "/ev_piggy_bank/info", "/loadLevel"}) {
            server.On(
                path, [](auto&, const std::string&) { return Ok(); }, false);
        }
        // The player's record as the server keeps it: level 10, 200 jewels, no boosters.
        server.On(
            "/auth/login",
            [](GameServerDouble::Device& device, const std::string&) {
                device.account = "account-boosters";
                std::string items;
                // Writes the items 2 to 8 as one JSON list, with a comma before each but the
                // first. The counts come from the device's record at the time of the login, so the
                // reply follows what the record then holds.
                for (int iid = 2; iid <= 8; ++iid) {
                    items += rt::Format(R"({0}{"iid":{1},"item_cnt":{2}})", iid == 2 ? "" : ",",
                                        iid, device.items[iid]);
                }
                return GameServerDouble::Reply{
                    200, rt::Format(R"({"result":true,"data":{"myInfo":{"vl_uid":"{0}",)"
                                    R"("current_game_level":10,"cash":{1},"myItemList":[{2}]}}})",
                                    device.account, device.jewels, items)};
            },
            false);
        server.SetItemPrice(1, kPrice);
        server.SetItemCount(1, kCount);
        // Done before any launch, because the login reads its reply from this record.
        server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
            record.jewels = 200;
            for (int iid = 2; iid <= 8; ++iid) record.items[iid] = 0;
        });
        NetworkDefines::NET_SERVER_ADDR = server.address();
        NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
    }
    ~BoosterRoadTest() override {
        // Closes the client's connections while the server, a member destroyed after this body,
        // still exists.
        Restart();
        NetworkDefines::NET_SERVER_ADDR.clear();
    }
    static GameServerDouble::Reply Ok() { return {200, R"({"result":true})"}; }

    GameServerDouble server;
};

TEST_F(BoosterRoadTest, AtLevelTenThreeBoostersAreBoughtChosenAndPlaced) {
    LaunchToTitle();
    // The reply to /loadLevel carries no levels, so they are stored here before Start needs them.
    StoreLevelsUpTo(20);
    Tap("Start");
    AwaitLobby();
    CloseAllPopups();
    // These two show that the login's record has reached the client. Without it the sums below
    // would start from wrong numbers.
    ASSERT_EQ(DataManager::MyInfo().GetCurrentGameLevel(), 10);
    ASSERT_EQ(DataManager::MyInfo().GetCash(), 200);
    // The client checks and charges by its own catalogue. It has to agree with the server's price,
    // or the two balances would part after the first purchase.
    for (ShopItemInfo& entry : DataManager::GameInfo().shopInfo.shopItemList) {
        entry.bundle_1_price = kPrice;  // As the server prices the first bundle.
    }

    LevelStartPopup& popup = OpenLevelStart();
    for (const BOOSTER_IID iid : {BOOSTER_IID::WILD, BOOSTER_IID::TNT, BOOSTER_IID::ROCKET}) {
        UIBooster& booster = Toggle(popup, iid);
        ASSERT_EQ(booster.txtCount->text, "+");
        Switch(booster);
        ASSERT_TRUE(PopupOf<PopUpBoosterShop>());
        RunSeconds(2);
        Tap("Buy");
        // After a successful purchase the shop closes by itself, which brings the level start
        // popup back to the top.
        ASSERT_TRUE(Await([] { return PopupOf<LevelStartPopup>() != nullptr; }));
        EXPECT_EQ(Owned(static_cast<int>(iid)), kCount);
        EXPECT_EQ(booster.txtCount->text, "3");
        RunSeconds(1);
        // The first tap only led to the shop, so a second one is needed to switch the booster on.
        Switch(booster);
        EXPECT_TRUE(booster.isOn());
    }
    const GameServerDouble::Device record = server.device(device.uniqueId);
    EXPECT_EQ(record.AppliedTo("/item/buy"), 3);
    EXPECT_EQ(record.jewels, 200 - 3 * kPrice);
    // Client and server each do their own sum, and both must arrive at the same balance.
    EXPECT_EQ(DataManager::MyInfo().GetCash(), record.jewels);

    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    // The level empties the storage when it takes the boosters, so an empty storage is the sign
    // that the board can be counted.
    ASSERT_TRUE(Await([] { return !GlobalDataStorage::Instance()->HasNormalBooster(); }));
    int placed = 0;
    for (const TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        const std::string& code = slot->code();
        // Each comparison gives 0 or 1, so a slot adds at most one. All slots are counted, which
        // means the sum is 3 only if no other such tile is on the board.
        placed += code == GameDefine::ROCKET || code == GameDefine::TNT || code == GameDefine::UFO;
    }
    EXPECT_EQ(placed, 3);
    // Placing is what charges the stock: each booster goes from the 3 bought to 2.
    for (const int iid : {kRocket, kTnt, kWild}) EXPECT_EQ(Owned(iid), kCount - 1) << iid;
}

}  // namespace
}  // namespace lark::test
