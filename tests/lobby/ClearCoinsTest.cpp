// Coins earned by winning levels: with the level's end request, kept by the server, and shown as
// they fly to the lobby's coin counter.

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "lobby/effects/UICoinCollectEffect.h"
#include "net/NetworkClient.h"
#include "net/NetworkDefines.h"
#include "runtime/core/World.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/GameServerDouble.h"

namespace lark::test {
namespace {

int Coins() {
    return DataManager::MyInfo().GetCoin();
}

int FlyingCoins() {
    return static_cast<int>(rt::World::Current().FindAll<UICoinCollectEffect>().size());
}

class ClearCoinsTest : public LobbyTest {
protected:
    ~ClearCoinsTest() override {
        Restart();
        NetworkDefines::NET_SERVER_ADDR.clear();
    }
    [[nodiscard]] bool Settles() {
        return Await([] { return NetworkClient::Instance()->networkCore().IsIdle(); });
    }
    GameServerDouble server;
};

// The one-move level's win: no move left at the goals, no special on the board, difficulty 0.
constexpr int kLevelCoins = 50;

TEST_F(ClearCoinsTest, AWinEarnsItsCoinsWithTheLevelsEndAndTheServersCountCorrectsThemOnce) {
    server.ServeTheLobby();
    server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
        for (int iid = 2; iid <= 8; ++iid) record.items[iid] = iid;
    });
    LaunchToLobby();
    CloseAllPopups();
    WinTheNextLevel();
    ASSERT_TRUE(Settles());
    GameServerDouble::Device record = server.device(device.uniqueId);
    ASSERT_EQ(record.AppliedTo("/game/end"), 1);
    const auto sent = nlohmann::json::parse(
        std::ranges::find(record.applied, "/game/end", &GameServerDouble::Applied::path)->body);
    EXPECT_EQ(sent["gid"], 1);
    EXPECT_EQ(sent["game_result"], true);
    EXPECT_EQ(sent["earn_coins"], kLevelCoins);
    EXPECT_EQ(sent["remain_moves"], 0);
    EXPECT_EQ(sent["remain_items"], nlohmann::json::array({2, 3, 4, 5}));
    EXPECT_EQ(sent["view_ad"], false);
    EXPECT_EQ(sent["use_cash"], false);
    EXPECT_EQ(Coins(), kLevelCoins);
    EXPECT_EQ(record.coins, Coins());

    // The server counts otherwise: its count holds, once.
    server.EditDevice(device.uniqueId,
                      [](GameServerDouble::Device& device) { device.clearCoins = 80; });
    CloseAllPopups();
    WinTheNextLevel();
    ASSERT_TRUE(Settles());
    record = server.device(device.uniqueId);
    EXPECT_EQ(Coins(), kLevelCoins + 80);
    EXPECT_EQ(record.coins, Coins());
    EXPECT_TRUE(Logged("The server counts 80 coins for level 2, not 50"));

    runtime().Quit();
    Restart();
    LaunchToLobby();
    EXPECT_EQ(Coins(), record.coins) << "the login brings the server's";
}

// The counter shows the coins before the win, a coin flies for every hundred, and the counter
// counts up to the total; under a hundred no coin flies, and the counter still counts.
TEST_F(ClearCoinsTest, TheLobbyAfterAWinFliesACoinPerHundredAndCountsUpFromTheCoinsBefore) {
    LaunchToLobby();
    CloseAllPopups();
    DataManager::MyInfo().coin = 30;
    DataManager::GameInfo().gameResultCalcTable.basicClearCoin = {250, 250, 250};
    const int before = Coins();
    WinTheNextLevel();
    EXPECT_EQ(Coins(), before + 250);
    EXPECT_EQ(TextOf("Coins"), std::to_string(before)) << "before the win, not 0 or the total";
    RunSeconds(1.2f);
    EXPECT_EQ(FlyingCoins(), 2);
    EXPECT_EQ(TextOf("Coins"), std::to_string(before));
    RunSeconds(1.5f);
    EXPECT_EQ(TextOf("Coins"), std::to_string(before + 250));
    RunSeconds(3);
    EXPECT_EQ(FlyingCoins(), 0) << "each went back once its show was over";

    // Coins earned otherwise than by a win, under a hundred.
    DataManager::MyInfo().EarnCoin(99);
    ReenterLobby();
    EXPECT_EQ(TextOf("Coins"), std::to_string(before + 250));
    RunSeconds(1.2f);
    EXPECT_EQ(FlyingCoins(), 0);
    RunSeconds(1.5f);
    EXPECT_EQ(TextOf("Coins"), std::to_string(before + 349));
    ReenterLobby();
    RunSeconds(3);
    EXPECT_EQ(TextOf("Coins"), std::to_string(before + 349)) << "shown once";
}

}  // namespace
}  // namespace lark::test
