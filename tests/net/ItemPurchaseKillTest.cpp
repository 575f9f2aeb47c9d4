// An item bundle bought for jewels, and a won level's coins, killed at each point of their way:
// the items (with the spend) and the coins are committed with their request, so the next run
// holds them once, as the server does, before any login brings the server's record.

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

// Passed to the child process as environment variables. A child without the folder variable skips,
// as it was not started by ItemPurchaseKillTest.
constexpr const char* kFolderVariable = "LARKSPIRE_ITEM_KILL_FOLDER";
constexpr const char* kServerVariable = "LARKSPIRE_ITEM_KILL_SERVER";
constexpr const char* kPointVariable = "LARKSPIRE_ITEM_KILL_POINT";
constexpr const char* kKindVariable = "LARKSPIRE_ITEM_KILL_KIND";
constexpr const char* kAccount = "account-items";
// One purchase has to end at 100 - 30 = 70 jewels and 3 + 3 = 6 items; made twice it would show 40
// and 9.
constexpr int kJewels = 100;
constexpr int kItem = 6;  // The rocket booster, 3 owned in the shipped record.
constexpr int kOwned = 3;
constexpr int kBundle = 1;
constexpr int kPrice = 30;
constexpr int kCount = 3;
constexpr int kCoins = 70;
constexpr int kServersCoins = 90;  // What the server counts for the level in "corrected".

int Owned() {
    return DataManager::MyInfo().GetMyItemInfo(kItem)->ItemCount();
}

class ItemPurchaseChild : public RuntimeTest {};

// Makes one request and dies at the point named by the parent. It needs a process of its own, and
// the DISABLED_ prefix keeps it out of an ordinary run.
TEST_F(ItemPurchaseChild, DISABLED_BuysItemsAndIsKilled) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by ItemPurchaseKillTest";
    std::filesystem::remove_all(temp.path());  // Never reached by a destructor: the game is killed.
    // The game has to start on the parent's folder, because what the child leaves there is all
    // that the parent's run can go by.
    UseFolders(config, folder);
    Restart();
    StartGame(std::getenv(kServerVariable));
    DataManager::UserInfo().SetVLUID(kAccount);
    DataManager::MyInfo().cash = kJewels;
    // Puts the account and the jewels on disk first, so the next run has a known state to start
    // from at each of the points.
    DataManager::UserInfo().SaveDataToTextFile();

    // The listeners are added before the request is made, since "written" is already heard during
    // the call. Only one of them is added in a run, and for "queued" and "in flight" none is.
    const std::string point = std::getenv(kPointVariable);
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    const auto die = [] { std::raise(SIGKILL); };
    // Heard once the request is written, before its items and its spend.
    if (point == "written") core.kept.Add({this, [die](const NetEvent&) { die(); }});
    if (point == "replied") core.completing.Add({this, [die](const NetEvent&) { die(); }});
    // The server counted other coins, and the correction is saved; the request is still kept.
    if (point == "corrected") {
        core.delivered.Add({this, [die](const NetEvent&, const std::string&) { die(); }});
    }

    // Both kinds go through the same points; a won level brings coins in, where a purchase takes
    // jewels out and adds items.
    if (std::string_view(std::getenv(kKindVariable)) == "coins") {
        NetworkMessageFunctions::Net_LevelEnd(1, true, {}, kCoins, 0, false, false);
    } else {
        NetworkMessageFunctions::Net_IngameItemPurchase(kItem, kBundle, kPrice, {}, kCount);
    }
    // Dies right after the call, before a frame has run, so the next run sees only what the call
    // itself put on disk.
    if (point == "queued") die();
    // Frames are run until a listener or the parent ends the process. After a minute it leaves
    // with code 3, which DiedByKill does not take for a kill.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::_Exit(3);
}

// The child compares the point as a whole string, so the spelling in the list of cases and in the
// child must agree. "corrected" is used with "coins" only.
struct Case {
    const char* kind;  // "items" or "coins".
    const char* point;
};

// Starts the child on its own folder, then takes the folder over and plays the next run itself.
// The server lives in this process, so its record outlasts the child.
class ItemPurchaseKillTest : public RuntimeTest, public ::testing::WithParamInterface<Case> {
protected:
    ItemPurchaseKillTest() {
        UseFolders(config, temp.path());
        Restart();
        // The bundle's price and count have to match what the child asks for, and the record
        // starts with the same 3 items that the game ships with, so that both sides reach the same
        // totals.
        server.SetItemPrice(kBundle, kPrice);
        server.SetItemCount(kBundle, kCount);
        server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
            record.account = kAccount;
            record.jewels = kJewels;
            record.items[kItem] = kOwned;
        });
    }
    // Runs before the members are destroyed, so the game restarts while the server is still there.
    ~ItemPurchaseKillTest() override { Restart(); }

    bool RunChild() {
        const pid_t child =
            StartChild("ItemPurchaseChild.*", {{kFolderVariable, temp.path().string()},
                                               {kServerVariable, server.address()},
                                               {kPointVariable, GetParam().point},
                                               {kKindVariable, GetParam().kind}});
        if (child == 0) return false;
        // For this point the parent does the killing, once the server has applied the request; its
        // answer is stalled, so the child cannot have heard it. A child that could not be started
        // fails the run before that.
        if (std::string_view(GetParam().point) == "in flight") {
            EXPECT_TRUE(
                PumpUntil([] {}, [&] { return !server.device(device.uniqueId).applied.empty(); }));
            kill(child, SIGKILL);
        }
        return DiedByKill(child);
    }

    GameServerDouble server;
};

INSTANTIATE_TEST_SUITE_P(, ItemPurchaseKillTest,
                         ::testing::Values(Case{"items", "written"}, Case{"items", "queued"},
                                           Case{"items", "in flight"}, Case{"items", "replied"},
                                           Case{"coins", "written"}, Case{"coins", "queued"},
                                           Case{"coins", "in flight"}, Case{"coins", "replied"},
                                           Case{"coins", "corrected"}),
                         [](const auto& info) {
                             // Spaces are not allowed in a GoogleTest name, so "items" and "in
                             // flight" become "items_inflight".
                             std::string name =
                                 std::string(info.param.kind) + "_" + info.param.point;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_P(ItemPurchaseKillTest, TheNextRunHoldsWhatWasBoughtOrWonOnceAsTheServerDoes) {
    // Either kind of request is held at "in flight". Requests arrive with two leading slashes,
    // while the paths given to AppliedTo have one.
    server.SetFaults([](const LoopbackServer::Request& request) {
        return std::string_view(GetParam().point) == "in flight" &&
                       (request.path == "//item/buy" || request.path == "//game/end")
                   ? Fault::StalledAfter
                   : Fault::None;
    });
    const bool corrected = std::string_view(GetParam().point) == "corrected";
    // Set before the child runs, so that the server answers the level's 70 coins with its own
    // count of 90.
    if (corrected) {
        server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
            record.clearCoins = kServersCoins;
        });
    }
    ASSERT_TRUE(RunChild());
    server.SetFaults({});

    Restart();
    StartGame(server.address());
    NetworkClient& client = *NetworkClient::Instance();
    // The request may be on its way, in the offline sync or parked. Only when all three are empty
    // has the server's answer been dealt with.
    ASSERT_TRUE(PumpUntil([&] { RunFrames(1); },
                          [&] {
                              return client.networkCore().IsIdle() &&
                                     !client.IsSyncingOfflineData() &&
                                     client.networkCore().GetFailedMsgQSize() == 0;
                          }));

    const GameServerDouble::Device record = server.device(device.uniqueId);
    if (std::string_view(GetParam().kind) == "coins") {
        // The level's coins are the whole total: 70, or 90 where the server corrected them. If the
        // correction were added to the first count, the sum would be 160.
        const int coins = corrected ? kServersCoins : kCoins;
        EXPECT_EQ(record.AppliedTo("/game/end"), 1);
        EXPECT_EQ(record.coins, coins);
        EXPECT_EQ(DataManager::MyInfo().GetCoin(), coins) << "corrected once";
        Restart();  // Saved.
        StartGame(server.address());
        EXPECT_EQ(DataManager::MyInfo().GetCoin(), coins);
        // A won level buys nothing, so the checks of items and jewels below do not apply.
        return;
    }
    // Sent again after the kill or not, the purchase may count only once on the server.
    EXPECT_EQ(record.AppliedTo("/item/buy"), 1);
    EXPECT_EQ(record.items.at(kItem), kOwned + kCount);
    EXPECT_EQ(record.jewels, kJewels - kPrice);
    // At "written" the child died with the request on disk but before its items and spend, so here
    // the next run has to supply both from the request.
    EXPECT_EQ(DataManager::MyInfo().cash, record.jewels);
    EXPECT_EQ(Owned(), kOwned + kCount);
    Restart();  // Saved.
    StartGame(server.address());
    EXPECT_EQ(Owned(), kOwned + kCount);
    EXPECT_EQ(DataManager::MyInfo().cash, kJewels - kPrice);
}

}  // namespace
}  // namespace lark::test
