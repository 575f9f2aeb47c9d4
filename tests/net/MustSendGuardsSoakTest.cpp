// Random schedules of repeated 401s (the same number refused again and again, logins too), kills,
// offline spells and second games started on the same data folder, against the game-server
// double. Over every schedule: no request lost, none applied twice, no number reused, the device's
// jewels equal to the server's once the last flush is done, and no second game let in.
//
// A short run by default; LARKSPIRE_SOAK_SCHEDULES=300 for a long one.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <set>

#include "data/DataManager.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/storage/FolderLock.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using Fault = GameServerDouble::Fault;
using Send = NetworkMessageFunctions;

// Used when LARKSPIRE_SOAK_SCHEDULES is not set.
constexpr int kShortRun = 4;
constexpr int kSteps = 40;
// Enough for every spend a schedule can make: 40 steps at 3 jewels each come to 120 at the most,
// so no request is short of jewels.
constexpr int kStartJewels = 1000;
constexpr int kBundle = 1;
constexpr int kItemPrice = 2;
constexpr int kUsePrice = 3;
constexpr auto kUse = Enum_JewelUseType::Move5;
// Launch uses it both as the connection timeout and as the request timeout.
constexpr auto kClientPatience = std::chrono::milliseconds(250);

// The count never falls below one: atoi gives 0 for text that is not a number, and max raises
// that, like a negative count, to 1.
int Schedules() {
    const char* count = std::getenv("LARKSPIRE_SOAK_SCHEDULES");
    return count ? std::max(1, std::atoi(count)) : kShortRun;
}

// One shape for two kinds of request: a purchase is looked up by iid, a level start by gid. Tags
// start at 1001, so a field left at 0 matches no request made.
struct Body {
    int iid = 0;
    int gid = 0;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, iid, gid); }
};

Body Read(const std::string& body) {
    Body read;
    std::ignore = platform::json::ReadInto(body, read);
    return read;
}

class MustSendGuardsSoakTest : public RuntimeTest {
protected:
    MustSendGuardsSoakTest() {
        server.SetJewelUsePrice(static_cast<int>(kUse), kUsePrice);
        server.SetItemPrice(kBundle, kItemPrice);
        server.SetFaults([this](const LoopbackServer::Request&) { return Draw(); });
    }
    // Restart has to run in this body, while the server double and the fault members still exist;
    // in the base class's destructor they are already gone.
    ~MustSendGuardsSoakTest() override {
        lock_.reset();
        Restart();
    }

    // As the game starts: the folder's lock first.
    void Launch() {
        auto lock = rt::FolderLock::Take(config.folders.persistent);
        ASSERT_TRUE(lock) << lock.error();
        // Held until Kill or the next schedule resets it; this is the lock that the second games
        // run into.
        lock_.emplace(std::move(*lock));
        NetworkDefines::NET_SERVER_ADDR = server.address();
        NetworkDefines::connectionTimeout = NetworkDefines::timeout = kClientPatience;
        DataManager::Instance()->InitAllData();
        Client().StartNetworkThread();
    }
    // A kill ends the process, and with it its lock.
    void Kill() {
        // The lock must go before Launch, which takes the same folder again and fails if it is
        // still held.
        lock_.reset();
        Restart();
        Launch();
    }
    static NetworkClient& Client() { return *NetworkClient::Instance(); }
    static NetworkCore& Core() { return Client().networkCore(); }

    // The sleep gives threads that run on real time, such as the server's, a chance to work
    // between frames.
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

    // 40 of the 100 values give a 401. Draws follow the order in which the server asks for them,
    // so the same seed gives the same sequence, but which request meets which fault depends on
    // timing. While faults are off nothing is drawn, and the sequence stays where it is.
    Fault Draw() {
        const std::lock_guard lock(faultMutex_);
        if (!faultsOn_) return Fault::None;
        return std::uniform_int_distribution(0, 99)(faultRandom_) < 40 ? Fault::Unauthorized
                                                                       : Fault::None;
    }

    void SetFaults(bool on) {
        const std::lock_guard lock(faultMutex_);
        faultsOn_ = on;
    }

    struct Outcome {
        int made = 0, lost = 0, twice = 0, conflicts = 0, difference = 0, secondGames = 0,
            secondGamesLetIn = 0, runsRefused = 0;
    };

    // The schedule number seeds the steps, so a failing schedule can be repeated by its number.
    // Faults have a generator of their own, seeded with 15839 for schedule 2, so the number of
    // requests that reach the server does not shift the steps.
    Outcome RunSchedule(int schedule) {
        std::mt19937 random(static_cast<unsigned>(schedule));
        {
            const std::lock_guard lock(faultMutex_);
            faultRandom_.seed(static_cast<unsigned>(schedule) * 7919u + 1);
        }
        // The server double outlives the schedule; a new device and account give each one a record
        // without earlier requests.
        device.uniqueId = "guards-" + std::to_string(schedule);
        device.reachable = true;
        server.EditDevice(device.uniqueId, [&](GameServerDouble::Device& record) {
            record.account = "account-guards-" + std::to_string(schedule);
            record.jewels = kStartJewels;
        });
        // The folder is deleted only after the lock is let go and the old run has ended, so Launch
        // begins with nothing saved.
        lock_.reset();
        Restart();
        std::filesystem::remove_all(config.folders.persistent);
        Launch();
        // The device starts with the server's account and balance, so a difference at the end
        // comes from the schedule itself.
        DataManager::UserInfo().SetVLUID(server.device(device.uniqueId).account);
        DataManager::MyInfo().cash = kStartJewels;
        DataManager::UserInfo().SaveDataToTextFile();

        Outcome outcome;
        // The log is shared by the schedules; only lines from here on count for this one.
        const std::size_t firstLine = logLines.size();
        std::multiset<int> items, levels;
        // Schedule 1 uses tags from 1001 and at most 1040, well short of 2001, where schedule 2
        // starts. Jewel uses carry no tag and are only counted.
        int uses = 0, tag = schedule * 1000;
        SetFaults(true);
        for (int step = 0; step < kSteps; ++step) {
            const int restarts = Core().restartCount();
            // Two values in ten each for a purchase, a jewel use and running frames; one each for
            // the rest.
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
                    // What was made before the kill stays in the sets above, so it is still
                    // expected at the server.
                    Kill();
                    break;
                case 6:
                    device.reachable = !device.reachable;
                    break;
                case 7:
                    ++outcome.secondGames;
                    // Tried while lock_ is held. If it were let in, the temporary lock would be
                    // released at the end of this statement.
                    outcome.secondGamesLetIn +=
                        rt::FolderLock::Take(config.folders.persistent) ? 1 : 0;
                    break;
                default:
                    RunRealFrames(std::uniform_int_distribution(1, 40)(random));
                    break;
            }
            // A changed count means that the game was made to start over during this step.
            if (Core().restartCount() != restarts) LogInAgain();
            TakeErrors();
        }

        // Everything settles: a last kill, a login, and flushes until nothing is left.
        SetFaults(false);
        // The last toggle may have left the device offline.
        device.reachable = true;
        Kill();
        LogInAgain();
        // The condition also does work: once the client is idle with requests left over, it logs
        // in if the account is gone and starts another flush. On a timeout the schedule still goes
        // on to its counts.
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
        // Applied paths have a single leading slash here, unlike the request paths as they arrive.
        for (const GameServerDouble::Applied& applied : record.applied) {
            if (applied.path == "/item/buy") appliedItems.insert(Read(applied.body).iid);
            if (applied.path == "/saveLevelStartCount")
                appliedLevels.insert(Read(applied.body).gid);
        }
        outcome.made = static_cast<int>(items.size() + levels.size()) + uses;
        // With 1001 and 1002 made and 1001 applied twice, one is lost (1002) and one is twice.
        // Only tags that were made are looked up.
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
        // Without tags only totals can be compared: 5 made and 4 applied is one lost, 6 applied is
        // one twice.
        outcome.lost += std::max(0, uses - record.AppliedTo("/cash/use"));
        outcome.twice += std::max(0, record.AppliedTo("/cash/use") - uses);
        outcome.conflicts = record.conflicts;
        outcome.runsRefused = static_cast<int>(
            std::count_if(logLines.begin() + static_cast<std::ptrdiff_t>(firstLine), logLines.end(),
                          [](const std::string& line) {
                              return line.find("nothing more is sent") != std::string::npos;
                          }));
        outcome.difference = std::abs(DataManager::MyInfo().cash - record.jewels);
        return outcome;
    }

    GameServerDouble server;

private:
    std::optional<rt::FolderLock> lock_;
    std::mutex faultMutex_;  // The server's threads draw the faults.
    std::mt19937 faultRandom_;
    bool faultsOn_ = false;
};

// Checks do not stop the loop, so one bad schedule leaves the others to run and the summary to be
// printed. Runs that stopped sending are reported but not checked.
TEST_F(MustSendGuardsSoakTest, RepeatedRefusalsAndSecondGamesLoseNothing) {
    Outcome total;
    const int schedules = Schedules();
    for (int schedule = 1; schedule <= schedules; ++schedule) {
        const Outcome outcome = RunSchedule(schedule);
        EXPECT_EQ(outcome.lost, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.twice, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.conflicts, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.difference, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.secondGamesLetIn, 0) << "schedule " << schedule;
        total.made += outcome.made;
        total.lost += outcome.lost;
        total.twice += outcome.twice;
        total.conflicts += outcome.conflicts;
        // Counts schedules whose balances differ, not jewels: a difference of 6 adds 1.
        total.difference += outcome.difference != 0;
        total.secondGames += outcome.secondGames;
        total.secondGamesLetIn += outcome.secondGamesLetIn;
        total.runsRefused += outcome.runsRefused;
    }
    std::cout << "Guards soak: " << schedules << " schedules, " << total.made
              << " must-send requests, " << total.lost << " lost, " << total.twice
              << " applied twice, " << total.conflicts << " numbers reused, " << total.difference
              << " balance differences, " << total.secondGames << " second games, "
              << total.secondGamesLetIn << " let in, " << total.runsRefused
              << " runs that stopped sending after a second refusal\n";
}

}  // namespace
}  // namespace lark::test
