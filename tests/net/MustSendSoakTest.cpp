// Random schedules of kills, dropped connections, 5xx, stalls, captive-portal pages and 401s
// against the game-server double. Over every schedule: no request lost, none applied twice, and
// the device's jewels equal to the server's once the last flush is done.
//
// A short run by default; LARKSPIRE_SOAK_SCHEDULES=900 for a long one.

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

#include "data/DataManager.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using Fault = GameServerDouble::Fault;
using Send = NetworkMessageFunctions;

constexpr int kShortRun = 4;
constexpr int kSteps = 40;
constexpr int kStartJewels = 1000;
constexpr int kBundle = 1;
constexpr int kItemPrice = 2;
constexpr int kUsePrice = 3;
constexpr auto kUse = Enum_JewelUseType::Move5;
constexpr auto kClientPatience = std::chrono::milliseconds(250);
constexpr auto kStall = std::chrono::milliseconds(400);

int Schedules() {
    const char* count = std::getenv("LARKSPIRE_SOAK_SCHEDULES");
    return count ? std::max(1, std::atoi(count)) : kShortRun;
}

struct Body {
    int messageIdx = 0;
    int iid = 0;
    int gid = 0;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, messageIdx, iid, gid); }
};

Body Read(const std::string& body) {
    Body read;
    std::ignore = platform::json::ReadInto(body, read);
    return read;
}

class MustSendSoakTest : public RuntimeTest {
protected:
    MustSendSoakTest() {
        server.SetJewelUsePrice(static_cast<int>(kUse), kUsePrice);
        server.SetItemPrice(kBundle, kItemPrice);
    }
    ~MustSendSoakTest() override { Restart(); }

    void Launch() {
        NetworkDefines::NET_SERVER_ADDR = server.address();
        NetworkDefines::connectionTimeout = NetworkDefines::timeout = kClientPatience;
        DataManager::Instance()->InitAllData();
        Client().StartNetworkThread();
    }
    void Kill() {
        Restart();
        Launch();
    }
    static NetworkClient& Client() { return *NetworkClient::Instance(); }
    static NetworkCore& Core() { return Client().networkCore(); }

    void RunRealFrames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // What the login scene would do after the server made the game start over.
    void LogInAgain() {
        Send::Net_Login({}, "", "");
        RunRealFrames(20);
    }

    // Faults for must-send requests only, so that a login always works. A number meets a 401 once:
    // an expired session, which the login renews.
    Fault Draw(const LoopbackServer::Request& request) {
        const std::lock_guard lock(faultMutex_);
        if (request.path.starts_with("//auth") || !faultsOn_) return Fault::None;
        const int roll = std::uniform_int_distribution(0, 99)(faultRandom_);
        if (roll < 50) return Fault::None;
        const Fault faults[] = {Fault::Refused,      Fault::DroppedBefore, Fault::DroppedAfter,
                                Fault::StalledAfter, Fault::GarbageAfter,  Fault::Unauthorized};
        const Fault fault = faults[roll % std::size(faults)];
        if (fault == Fault::Unauthorized &&
            !unauthorised_.insert(Read(request.body).messageIdx).second) {
            return Fault::None;
        }
        return fault;
    }

    void SetFaults(bool on) {
        const std::lock_guard lock(faultMutex_);
        faultsOn_ = on;
    }

    struct Outcome {
        int made = 0, lost = 0, twice = 0, repeats = 0, conflicts = 0, difference = 0;
    };

    Outcome RunSchedule(int schedule) {
        std::mt19937 random(static_cast<unsigned>(schedule));
        {
            const std::lock_guard lock(faultMutex_);
            faultRandom_.seed(static_cast<unsigned>(schedule) * 7919u + 1);
            unauthorised_.clear();
        }
        device.uniqueId = "soak-" + std::to_string(schedule);
        device.reachable = true;
        server.EditDevice(device.uniqueId, [&](GameServerDouble::Device& record) {
            record.account = "account-soak-" + std::to_string(schedule);
            record.jewels = kStartJewels;
        });
        Restart();
        std::filesystem::remove_all(config.folders.persistent);
        Launch();
        DataManager::UserInfo().SetVLUID(server.device(device.uniqueId).account);
        DataManager::MyInfo().cash = kStartJewels;
        DataManager::UserInfo().SaveDataToTextFile();

        std::multiset<int> items, levels;
        int uses = 0, tag = schedule * 1000;
        SetFaults(true);
        for (int step = 0; step < kSteps; ++step) {
            const int restarts = Core().restartCount();
            switch (std::uniform_int_distribution(0, 9)(random)) {
                case 0:
                case 1:
                    items.insert(++tag);
                    Send::Net_IngameItemPurchase(tag, kBundle, kItemPrice, {});
                    break;
                case 2:
                case 3:
                    ++uses;
                    Send::Net_UseJewel(kUse, kUsePrice, {});
                    break;
                case 4:
                    levels.insert(++tag);
                    Send::Net_LevelStartCount(tag);
                    break;
                case 5:
                    Kill();
                    break;
                case 6:
                    device.reachable = !device.reachable;
                    break;
                default:
                    RunRealFrames(std::uniform_int_distribution(1, 40)(random));
                    break;
            }
            if (Core().restartCount() != restarts) LogInAgain();
            TakeErrors();
        }

        // Everything settles: a last kill, a login, and flushes until nothing is left.
        SetFaults(false);
        device.reachable = true;
        Kill();
        LogInAgain();
        EXPECT_TRUE(PumpUntil([&] { RunRealFrames(1); },
                              [&] {
                                  if (!Client().IsSyncingOfflineData() && Core().IsIdle() &&
                                      Core().GetFailedMsgQSize() > 0) {
                                      if (DataManager::GetVLUID().empty()) LogInAgain();
                                      Client().ProcessUnsentMessages();
                                  }
                                  return Core().IsIdle() && !Client().IsSyncingOfflineData() &&
                                         Core().GetFailedMsgQSize() == 0;
                              }))
            << "schedule " << schedule;
        TakeErrors();

        const GameServerDouble::Device record = server.device(device.uniqueId);
        std::multiset<int> appliedItems, appliedLevels;
        for (const GameServerDouble::Applied& applied : record.applied) {
            if (applied.path == "/item/buy") appliedItems.insert(Read(applied.body).iid);
            if (applied.path == "/saveLevelStartCount")
                appliedLevels.insert(Read(applied.body).gid);
        }
        Outcome outcome;
        outcome.made = static_cast<int>(items.size() + levels.size()) + uses;
        const auto compare = [&](const std::multiset<int>& made,
                                 const std::multiset<int>& applied) {
            for (const int tagged : made) {
                const auto count = static_cast<int>(applied.count(tagged));
                outcome.lost += count == 0;
                outcome.twice += std::max(0, count - 1);
            }
        };
        compare(items, appliedItems);
        compare(levels, appliedLevels);
        outcome.lost += std::max(0, uses - record.AppliedTo("/cash/use"));
        outcome.twice += std::max(0, record.AppliedTo("/cash/use") - uses);
        outcome.repeats = record.repeats;
        outcome.conflicts = record.conflicts;
        outcome.difference = std::abs(DataManager::MyInfo().cash - record.jewels);
        return outcome;
    }

    GameServerDouble server;

private:
    std::mutex faultMutex_;  // The server's threads draw the faults.
    std::mt19937 faultRandom_;
    std::set<int> unauthorised_;
    bool faultsOn_ = false;
};

TEST_F(MustSendSoakTest, NoRequestIsLostOrAppliedTwiceAndTheBalancesAgree) {
    server.SetFaults([this](const LoopbackServer::Request& request) { return Draw(request); },
                     kStall);
    Outcome total;
    const int schedules = Schedules();
    for (int schedule = 1; schedule <= schedules; ++schedule) {
        const Outcome outcome = RunSchedule(schedule);
        EXPECT_EQ(outcome.lost, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.twice, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.conflicts, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.difference, 0) << "schedule " << schedule;
        total.made += outcome.made;
        total.lost += outcome.lost;
        total.twice += outcome.twice;
        total.repeats += outcome.repeats;
        total.conflicts += outcome.conflicts;
        total.difference += outcome.difference != 0;
    }
    std::cout << "Soak: " << schedules << " schedules, " << total.made << " must-send requests, "
              << total.lost << " lost, " << total.twice << " applied twice, " << total.repeats
              << " repeats dropped by number, " << total.conflicts << " numbers reused, "
              << total.difference << " balance differences\n";
}

}  // namespace
}  // namespace lark::test
