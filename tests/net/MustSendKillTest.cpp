// A jewel spend killed at every point of its way, and on a disk that fills up: the game runs in a
// child process, which dies by SIGKILL, and the next run must end with the device's balance equal
// to the server's, each spend applied once.

#include <csignal>
#include <cstdlib>

#include "data/DataManager.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "tests/net/MustSendFullDisk.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/KillChild.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using Fault = GameServerDouble::Fault;

constexpr const char* kFolderVariable = "LARKSPIRE_KILL_FOLDER";
constexpr const char* kServerVariable = "LARKSPIRE_KILL_SERVER";
constexpr const char* kPointVariable = "LARKSPIRE_KILL_POINT";
constexpr const char* kAccount = "account-kill";
constexpr int kLocalJewels = 20;
constexpr int kPrice = 5;
constexpr auto kBuyLives = Enum_JewelUseType::Buy5Life;

// The child: spends jewels on the given server and dies at the given point.
class MustSendChild : public RuntimeTest {};

TEST_F(MustSendChild, DISABLED_SpendsJewelsAndIsKilled) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by MustSendKillTest";
    std::filesystem::remove_all(temp.path());  // Never reached by a destructor: the game is killed.
    UseFolders(config, folder);
    Restart();
    StartGame(std::getenv(kServerVariable));
    DataManager::UserInfo().SetVLUID(kAccount);
    DataManager::MyInfo().cash = kLocalJewels;
    DataManager::UserInfo().SaveDataToTextFile();

    const std::string point = std::getenv(kPointVariable);
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    const auto die = [] { std::raise(SIGKILL); };
    // Heard after the client has written the request, and before the spend.
    if (point == "written") core.kept.Add({this, [die](const NetEvent&) { die(); }});
    // The reply is in, and nothing has been done with it.
    if (point == "replied") core.completing.Add({this, [die](const NetEvent&) { die(); }});

    NetworkMessageFunctions::Net_UseJewel(kBuyLives, kPrice, {});
    if (point == "torn" || point == "room again") {
        // The first spend is delivered; the disk fills up in the second one's entry, which waits.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!core.IsIdle() || core.GetFailedMsgQSize() > 0) {
            if (std::chrono::steady_clock::now() > deadline) std::_Exit(4);
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const FullDisk disk;
        FullDisk::Leave(40);
        if (point == "torn") core.kept.Add({this, [die](const NetEvent&) { die(); }});
        NetworkMessageFunctions::Net_UseJewel(kBuyLives, kPrice, {});
        // Room again: the third spend's entry goes after the second's, and then the kill.
        FullDisk::Free();
        core.kept.Add({this, [die](const NetEvent&) { die(); }});
        NetworkMessageFunctions::Net_UseJewel(kBuyLives, kPrice, {});
    }
    if (point == "queued") die();
    // In flight: the parent kills this process once the server has the request.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::_Exit(3);
}

struct Case {
    const char* point;
    int serverJewels;
    int spends = 1;  // That reached the disk before the kill.
};

class MustSendKillTest : public RuntimeTest, public ::testing::WithParamInterface<Case> {
protected:
    MustSendKillTest() {
        UseFolders(config, temp.path());
        Restart();
        server.SetJewelUsePrice(static_cast<int>(kBuyLives), kPrice);
        server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
            record.account = kAccount;
            record.jewels = GetParam().serverJewels;
        });
    }

    ~MustSendKillTest() override { Restart(); }

    // Runs the child to its death; false if it died otherwise than killed.
    bool RunChild() {
        const pid_t child = StartChild("MustSendChild.*", {{kFolderVariable, temp.path().string()},
                                                           {kServerVariable, server.address()},
                                                           {kPointVariable, GetParam().point}});
        if (child == 0) return false;

        if (std::string_view(GetParam().point) == "in flight") {
            EXPECT_TRUE(
                PumpUntil([] {}, [&] { return !server.device(device.uniqueId).applied.empty(); }));
            kill(child, SIGKILL);
        }
        return DiedByKill(child);
    }

    GameServerDouble server;
};

INSTANTIATE_TEST_SUITE_P(, MustSendKillTest,
                         ::testing::Values(Case{"written", 20}, Case{"queued", 20},
                                           Case{"in flight", 20}, Case{"replied", 20},
                                           Case{"written", 3}, Case{"queued", 3},
                                           Case{"in flight", 3}, Case{"replied", 3},
                                           Case{"torn", 20, 1}, Case{"room again", 20, 3}),
                         [](const auto& info) {
                             std::string name = info.param.point;
                             std::erase(name, ' ');
                             return name +
                                    (info.param.serverJewels < kPrice ? "NotEnoughJewels" : "");
                         });

TEST_P(MustSendKillTest, AfterAKillAndTheNextFlushTheDeviceHoldsTheServersBalance) {
    // The server holds the reply past the kill.
    server.SetFaults([](const LoopbackServer::Request& request) {
        return std::string_view(GetParam().point) == "in flight" && request.path == "//cash/use"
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
    TakeErrors();

    const GameServerDouble::Device record = server.device(device.uniqueId);
    const int spends = GetParam().spends;
    EXPECT_EQ(record.AppliedTo("/cash/use"), spends);
    EXPECT_EQ(record.conflicts, 0);
    EXPECT_EQ(DataManager::MyInfo().cash, record.jewels);
    EXPECT_EQ(record.jewels, GetParam().serverJewels < kPrice
                                 ? GetParam().serverJewels
                                 : GetParam().serverJewels - spends * kPrice);
    // Nothing was torn, so nothing had to be set aside.
    for (const auto& entry : std::filesystem::directory_iterator(config.folders.persistent)) {
        EXPECT_EQ(entry.path().string().find(".bad"), std::string::npos) << entry.path();
    }
    Restart();  // The balance was saved.
    StartGame(server.address());
    EXPECT_EQ(DataManager::MyInfo().cash, record.jewels);
}

}  // namespace
}  // namespace lark::test
