// A store purchase killed at every point between the store's success and the server's answer: the
// game runs in a child process, which dies by SIGKILL, and the next run must have credited the
// order once, on the device as on the server, and the store must have forgotten it.

#include <csignal>
#include <cstdlib>

#include "data/DataManager.h"
#include "lobby/shop/PurchaseRoad.h"
#include "net/NetworkClient.h"
#include "net/NetworkDefines.h"
#include "net/records/Requests.h"
#include "platform/files/Files.h"
#include "runtime/core/World.h"
#include "runtime/ui/Button.h"
#include "services/store/DesktopStore.h"
#include "services/store/IAPManager.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/KillChild.h"
#include "tests/support/PumpUntil.h"

namespace lark::test {
namespace {

constexpr const char* kFolderVariable = "LARKSPIRE_PURCHASE_KILL_FOLDER";
constexpr const char* kServerVariable = "LARKSPIRE_PURCHASE_KILL_SERVER";
constexpr const char* kPointVariable = "LARKSPIRE_PURCHASE_KILL_POINT";
constexpr const char* kProduct = "lkp_jewel_800";
constexpr int kServerJewels = 100;
constexpr int kPackJewels = 800;

void UseServer(const std::string& address) {
    NetworkDefines::NET_SERVER_ADDR = address;
    NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
}

bool IsCheck(const NetEvent& request) {
    return request.As<Net_Purchase_HardCurrency>() != nullptr;
}

// The child: buys a jewel pack from the desktop's store and dies at the given point.
class PurchaseKillChild : public LobbyTest {};

TEST_F(PurchaseKillChild, DISABLED_BuysAndIsKilled) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by PurchaseKillTest";
    std::filesystem::remove_all(temp.path());  // Never reached by a destructor: the game is killed.
    UseFolders(config, folder);
    Restart();
    UseServer(std::getenv(kServerVariable));
    LaunchToLobby();
    CloseAllPopups();

    const std::string point = std::getenv(kPointVariable);
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    const auto die = [] { std::raise(SIGKILL); };
    // The store has kept the purchase and hands it over; nothing of the game's has run.
    if (point == "handed over") {
        IAPManager::SetPurchaseRoad([die](const IAPModule::IAPSuccessResult&) {
            die();
            return false;
        });
    }
    // The check is on disk; the grant and the order's mark are not.
    if (point == "kept") {
        core.kept.Add({this, [die](const NetEvent& request) {
                           if (IsCheck(request)) die();
                       }});
    }
    // Granted and marked, and the store not yet told.
    if (point == "granted") PurchaseRoad::Instance()->granted.Add({this, [die](auto&) { die(); }});
    // The server has credited the order; its answer has not been read.
    if (point == "replied") {
        core.completing.Add({this, [die](const NetEvent& request) {
                                 if (IsCheck(request)) die();
                             }});
    }

    IAPManager::PurchaseItem(kProduct, {}, {});
    rt::GameObject* confirmation = rt::World::Current().FindByName("StoreConfirmation");
    if (!confirmation) std::_Exit(4);
    confirmation->FindChild("Buy")->Get<rt::Button>()->Click();
    // The store is told, the check may not have left.
    if (point == "confirmed") die();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::_Exit(3);
}

class PurchaseKillTest : public LobbyTest, public ::testing::WithParamInterface<const char*> {
protected:
    PurchaseKillTest() {
        UseFolders(config, temp.path());
        Restart();
        // The store's key, made before the child so that the server knows it from the start.
        const platform::RsaKey key = *platform::RsaKey::Generate();
        const std::filesystem::path store = temp.path() / "cache" / DesktopStore::kFolder;
        EXPECT_TRUE(platform::WriteFileWhole(store / DesktopStore::kKeyFile, key.PrivatePem()));
        std::filesystem::permissions(store, std::filesystem::perms::owner_all);
        server.SetStoreKey(key.PublicKeyBase64());
        server.AnswerPlainly({"/auth/version", "/loadLevel"});
        server.EditDevice(device.uniqueId,
                          [](GameServerDouble::Device& record) { record.jewels = kServerJewels; });
        UseServer(server.address());
    }

    ~PurchaseKillTest() override {
        Restart();
        NetworkDefines::NET_SERVER_ADDR.clear();
    }

    // Runs the child to its death; false if it died otherwise than killed.
    bool RunChild() {
        const pid_t child =
            StartChild("PurchaseKillChild.*", {{kFolderVariable, temp.path().string()},
                                               {kServerVariable, server.address()},
                                               {kPointVariable, GetParam()}});
        if (child == 0) return false;
        return DiedByKill(child);
    }

    GameServerDouble server;
};

INSTANTIATE_TEST_SUITE_P(, PurchaseKillTest,
                         ::testing::Values("handed over", "kept", "granted", "confirmed",
                                           "replied"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_P(PurchaseKillTest, TheNextRunCreditsTheOrderOnceAndTheStoreForgetsIt) {
    ASSERT_TRUE(RunChild());

    Restart();
    UseServer(server.address());  // Its waits are the runtime's.
    LaunchToLobby();
    NetworkClient& client = *NetworkClient::Instance();
    ASSERT_TRUE(PumpUntil([&] { RunFrames(1); },
                          [&] {
                              return client.networkCore().IsIdle() &&
                                     !client.IsSyncingOfflineData() &&
                                     client.networkCore().GetFailedMsgQSize() == 0;
                          }));
    CloseAllPopups();
    TakeErrors();

    const GameServerDouble::Device record = server.device(device.uniqueId);
    EXPECT_EQ(record.orders.size(), 1u);
    EXPECT_EQ(record.refusedPurchases, 0);
    EXPECT_EQ(record.jewels, kServerJewels + kPackJewels);
    EXPECT_EQ(DataManager::MyInfo().cash, record.jewels);
    const std::string pending = *platform::ReadFile(temp.path() / "cache" / DesktopStore::kFolder /
                                                    DesktopStore::kPurchasesFile);
    EXPECT_THAT(pending, ::testing::Not(::testing::HasSubstr(kProduct)));

    // And the run after that changes nothing.
    runtime().Quit();
    Restart();
    UseServer(server.address());
    LaunchToLobby();
    ASSERT_TRUE(PumpUntil([&] { RunFrames(1); },
                          [] { return NetworkClient::Instance()->networkCore().IsIdle(); }));
    EXPECT_EQ(server.device(device.uniqueId).orders.size(), 1u);
    EXPECT_EQ(DataManager::MyInfo().cash, kServerJewels + kPackJewels);
}

}  // namespace
}  // namespace lark::test
