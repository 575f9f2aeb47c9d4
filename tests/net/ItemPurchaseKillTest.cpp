// An item bundle bought for jewels, killed at each point of its way: the items come with the
// spend, so the next run holds them once, and the server's balance.

#include <csignal>
#include <cstdlib>

#include "data/DataManager.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/KillChild.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using Fault = GameServerDouble::Fault;

constexpr const char* kFolderVariable = "LARKSPIRE_ITEM_KILL_FOLDER";
constexpr const char* kServerVariable = "LARKSPIRE_ITEM_KILL_SERVER";
constexpr const char* kPointVariable = "LARKSPIRE_ITEM_KILL_POINT";
constexpr const char* kAccount = "account-items";
constexpr int kJewels = 100;
constexpr int kItem = 6;  // The rocket booster, 3 owned in the shipped record.
constexpr int kOwned = 3;
constexpr int kBundle = 1;
constexpr int kPrice = 30;
constexpr int kCount = 3;

int Owned() {
    return DataManager::MyInfo().GetMyItemInfo(kItem)->ItemCount();
}

class ItemPurchaseChild : public RuntimeTest {};

TEST_F(ItemPurchaseChild, DISABLED_BuysItemsAndIsKilled) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by ItemPurchaseKillTest";
    std::filesystem::remove_all(temp.path());  // Never reached by a destructor: the game is killed.
    UseFolders(config, folder);
    Restart();
    StartGame(std::getenv(kServerVariable));
    DataManager::UserInfo().SetVLUID(kAccount);
    DataManager::MyInfo().cash = kJewels;
    DataManager::UserInfo().SaveDataToTextFile();

    const std::string point = std::getenv(kPointVariable);
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    const auto die = [] { std::raise(SIGKILL); };
    if (point == "replied") core.completing.Add({this, [die](const NetEvent&) { die(); }});

    NetworkMessageFunctions::Net_IngameItemPurchase(kItem, kBundle, kPrice, {}, kCount);
    if (point == "queued") die();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::_Exit(3);
}

class ItemPurchaseKillTest : public RuntimeTest, public ::testing::WithParamInterface<const char*> {
protected:
    ItemPurchaseKillTest() {
        UseFolders(config, temp.path());
        Restart();
        server.SetItemPrice(kBundle, kPrice);
        server.SetItemCount(kBundle, kCount);
        server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
            record.account = kAccount;
            record.jewels = kJewels;
            record.items[kItem] = kOwned;
        });
    }
    ~ItemPurchaseKillTest() override { Restart(); }

    bool RunChild() {
        const pid_t child =
            StartChild("ItemPurchaseChild.*", {{kFolderVariable, temp.path().string()},
                                               {kServerVariable, server.address()},
                                               {kPointVariable, GetParam()}});
        if (child == 0) return false;
        if (std::string_view(GetParam()) == "in flight") {
            EXPECT_TRUE(
                PumpUntil([] {}, [&] { return !server.device(device.uniqueId).applied.empty(); }));
            kill(child, SIGKILL);
        }
        return DiedByKill(child);
    }

    GameServerDouble server;
};

INSTANTIATE_TEST_SUITE_P(, ItemPurchaseKillTest,
                         ::testing::Values("queued", "in flight", "replied"), [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_P(ItemPurchaseKillTest, TheNextRunHoldsTheBundleOnceAndTheServersBalance) {
    server.SetFaults([](const LoopbackServer::Request& request) {
        return std::string_view(GetParam()) == "in flight" && request.path == "//item/buy"
                   ? Fault::StalledAfter
                   : Fault::None;
    });
    ASSERT_TRUE(RunChild());
    server.SetFaults({});

    Restart();
    StartGame(server.address());
    NetworkClient& client = *NetworkClient::Instance();
    ASSERT_TRUE(PumpUntil([&] { RunFrames(1); },
                          [&] {
                              return client.networkCore().IsIdle() &&
                                     !client.IsSyncingOfflineData() &&
                                     client.networkCore().GetFailedMsgQSize() == 0;
                          }));

    const GameServerDouble::Device record = server.device(device.uniqueId);
    EXPECT_EQ(record.AppliedTo("/item/buy"), 1);
    EXPECT_EQ(record.items.at(kItem), kOwned + kCount);
    EXPECT_EQ(record.jewels, kJewels - kPrice);
    EXPECT_EQ(DataManager::MyInfo().cash, record.jewels);
    EXPECT_EQ(Owned(), kOwned + kCount);
    Restart();  // Saved.
    StartGame(server.address());
    EXPECT_EQ(Owned(), kOwned + kCount);
    EXPECT_EQ(DataManager::MyInfo().cash, kJewels - kPrice);
}

}  // namespace
}  // namespace lark::test
