// A decoration bought with coins, and an episode's reward claimed, each killed at each point of
// its way: the next run holds the choice or the reward once, and the server's coins.

#include <csignal>
#include <cstdlib>

#include "data/DataManager.h"
#include "data/config/GameOptionInfo.h"
#include "data/player/LifeSystem.h"
#include "lobby/EpisodeData.h"
#include "lobby/episode/UIEpisodeDataContainer.h"
#include "net/NetworkClient.h"
#include "services/AssetBundleDataManager.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/KillChild.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using Fault = GameServerDouble::Fault;

// The parent hands these to the child process as environment variables. The child takes a missing
// folder variable as a sign that it was not started by EpisodeKillTest, and skips.
constexpr const char* kFolderVariable = "LARKSPIRE_EPISODE_KILL_FOLDER";
constexpr const char* kServerVariable = "LARKSPIRE_EPISODE_KILL_SERVER";
constexpr const char* kCaseVariable = "LARKSPIRE_EPISODE_KILL_CASE";
constexpr const char* kAccount = "account-episodes";
// A purchase has to end at 200 - 30 = 170 coins and a claimed reward at 200 + 100 = 300. Counted
// twice they would give 140 and 400.
constexpr int kCoins = 200;
constexpr int kSofaPrice = 30;
constexpr int kReward = 100;

// The child gets both strings joined, such as "buyin flight", and tells them apart by how the text
// starts and ends.
struct Case {
    const char* what;   // "buy" or "reward"
    const char* point;  // "queued", "in flight" or "replied"
};

// GoogleTest takes no spaces in a parameter's name, so "buy" and "in flight" become "buyinflight".
std::string Name(const Case& c) {
    std::string name = std::string(c.what) + c.point;
    std::erase(name, ' ');
    return name;
}

void LoadFirstEpisode() {
    AssetBundleDataManager::Instance()->InitAssetBundleLoader();
    AssetBundleDataManager::Instance()->GetAssetBundle(
        "episodedata001-1", {}, [](const AssetBundle* package) {
            DataManager::EpisodeProgress().SetCurrentEpisodeData(
                *EpisodeData::FromPackage(*package));
        });
}

class EpisodeChild : public RuntimeTest {};

// Runs in a process of its own that ends by SIGKILL. The DISABLED_ prefix keeps it out of an
// ordinary run.
TEST_F(EpisodeChild, DISABLED_DecoratesAndIsKilled) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by EpisodeKillTest";
    std::filesystem::remove_all(temp.path());  // Never reached by a destructor: the game is killed.
    // Set before Restart, so that the game starts on the parent's folder and whatever reached the
    // disk before the kill is there for the parent's run.
    UseFolders(config, folder);
    Restart();
    StartGame(std::getenv(kServerVariable));
    GameOptionInfo::InitGameOption(DataManager::GameInfo().optionList);
    DataManager::UserInfo().SetVLUID(kAccount);
    DataManager::MyInfo().coin = kCoins;
    // Saved before the request is made, so the next run finds the account and the 200 coins even
    // if the kill follows at once.
    DataManager::UserInfo().SaveDataToTextFile();
    LoadFirstEpisode();
    LifeSystem::Instance()->Init(DataManager::UserInfo().lifeData);  // As the lobby does.

    const std::string what = std::getenv(kCaseVariable);
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    const auto die = [] { std::raise(SIGKILL); };
    // Added before the request is made, so that its reply cannot be missed.
    if (what.ends_with("replied")) core.completing.Add({this, [die](const NetEvent&) { die(); }});
    if (what.starts_with("buy")) {
        DataManager::EpisodeProgress().SetCurrentEpisodeSlotItem(0, 2, kSofaPrice);
    } else {
        Spawn<UIEpisodeDataContainer>().ClaimEpisodeReward();
    }
    // No frame has run since the call, so whatever the next run finds was committed by the call
    // itself.
    if (what.ends_with("queued")) die();
    // Keeps the game running until the reply's handler or the parent kills it. If neither does
    // within a minute, the exit with code 3 is no death by kill, and the parent's RunChild reports
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::_Exit(3);
}

// Plays the run before the kill in a child process and the run after it in this one, both on the
// same folder and against the same server.
class EpisodeKillTest : public RuntimeTest, public ::testing::WithParamInterface<Case> {
protected:
    EpisodeKillTest() {
        UseFolders(config, temp.path());
        Restart();
        // The server starts from the same account and coins that the child stores, so the two
        // counts can be compared at the end.
        server.EditDevice(device.uniqueId, [](GameServerDouble::Device& record) {
            record.account = kAccount;
            record.coins = kCoins;
        });
    }
    // The body of a destructor runs before the members are destroyed, so the game is restarted
    // while the server still exists.
    ~EpisodeKillTest() override { Restart(); }

    // The server's record lists paths with one leading slash, while a request arrives with two, as
    // in "//episode/save"; the test adds the second where it compares requests.
    std::string Path() const {
        return std::string_view(GetParam().what) == "buy" ? "/episode/save" : "/episode/clear";
    }

    bool RunChild() {
        const pid_t child = StartChild(
            "EpisodeChild.*", {{kFolderVariable, temp.path().string()},
                               {kServerVariable, server.address()},
                               {kCaseVariable, std::string(GetParam().what) + GetParam().point}});
        if (child == 0) return false;
        // Waits until the server has applied the request, so the kill falls after the server's
        // change and before the client hears of it. At the other points the child kills itself.
        if (std::string_view(GetParam().point) == "in flight") {
            EXPECT_TRUE(
                PumpUntil([] {}, [&] { return !server.device(device.uniqueId).applied.empty(); }));
            kill(child, SIGKILL);
        }
        return DiedByKill(child);
    }

    GameServerDouble server;
};

INSTANTIATE_TEST_SUITE_P(, EpisodeKillTest,
                         ::testing::Values(Case{"buy", "queued"}, Case{"buy", "in flight"},
                                           Case{"buy", "replied"}, Case{"reward", "queued"},
                                           Case{"reward", "in flight"},
                                           Case{"reward", "replied"}),
                         [](const auto& info) { return Name(info.param); });

TEST_P(EpisodeKillTest, TheNextRunHoldsItOnceAndTheServersCoins) {
    const std::string path = "/" + Path();
    // Stalls only the child's request and only for "in flight". The faults are cleared before the
    // next run, which could not finish its sending otherwise.
    server.SetFaults([path](const LoopbackServer::Request& request) {
        return std::string_view(GetParam().point) == "in flight" && request.path == path
                   ? Fault::StalledAfter
                   : Fault::None;
    });
    ASSERT_TRUE(RunChild());
    server.SetFaults({});

    Restart();
    StartGame(server.address());
    NetworkClient& client = *NetworkClient::Instance();
    // All three have to hold: a kept request may be on its way, part of the offline sync or still
    // parked, and the checks below need it answered.
    ASSERT_TRUE(PumpUntil([&] { RunFrames(1); },
                          [&] {
                              return client.networkCore().IsIdle() &&
                                     !client.IsSyncingOfflineData() &&
                                     client.networkCore().GetFailedMsgQSize() == 0;
                          }));

    const GameServerDouble::Device record = server.device(device.uniqueId);
    // In flight, the server had already applied the request when the child died, so sending it
    // again must not count a second time.
    EXPECT_EQ(record.AppliedTo(Path()), 1);
    EXPECT_EQ(DataManager::MyInfo().GetCoin(), record.coins);
    const EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
    const EpisodeProgressInfo& first = *progress.Find(10011);
    if (std::string_view(GetParam().what) == "buy") {
        EXPECT_EQ(record.coins, kCoins - kSofaPrice);
        // The server keeps the item's index, 2, while the player's data holds the index plus one,
        // 3.
        EXPECT_EQ(record.slotItems.at(1001101), 2);
        EXPECT_EQ(first.selectedSlotItems.at(0), 3);
    } else {
        EXPECT_EQ(record.coins, kCoins + kReward);
        EXPECT_TRUE(first.isEpiloguePlayed);
        // The claim closes episode 10011 and moves the player on to 10012.
        EXPECT_EQ(progress.currentEpisodeCode, 10012);
        EXPECT_GT(DataManager::UserInfo().lifeData->unlimitedLifeEndDate, 0);
    }
    Restart();  // Saved.
    StartGame(server.address());
    EXPECT_EQ(DataManager::MyInfo().GetCoin(), record.coins);
}

}  // namespace
}  // namespace lark::test
