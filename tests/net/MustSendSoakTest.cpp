// Random schedules of kills, dropped connections, 5xx, stalls, captive-portal pages and 401s
// against the game-server double, on a disk that fills up during appends and folds, with counter
// files damaged, emptied or removed before a start, spells in which the server refuses the device
// again and again (logins too), and second games started on the same data folder. Over every
// schedule: no request lost, none applied twice, no number given to two requests, no second game
// let in, and the device's jewels equal to the server's once the last flush is done.
//
// A step is drawn from the table in Steps(), by weight: a new kind of fault is a row there.
// A short run by default; LARKSPIRE_SOAK_SCHEDULES=900 for a long one, and
// LARKSPIRE_SOAK_FIRST=901 for the next 900 in another process.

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
#include "tests/net/MustSendFullDisk.h"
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

int FirstSchedule() {
    const char* first = std::getenv("LARKSPIRE_SOAK_FIRST");
    return first ? std::max(1, std::atoi(first)) : 1;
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
    ~MustSendSoakTest() override {
        lock_.reset();
        Restart();
    }

    // As the game starts: the folder's lock first.
    void Launch() {
        auto lock = rt::FolderLock::Take(config.folders.persistent);
        ASSERT_TRUE(lock) << lock.error();
        lock_.emplace(std::move(*lock));
        NetworkDefines::NET_SERVER_ADDR = server.address();
        NetworkDefines::connectionTimeout = NetworkDefines::timeout = kClientPatience;
        DataManager::Instance()->InitAllData();
        Client().StartNetworkThread();
    }
    // A kill while entries wait for a full disk would lose them, as it would on a phone: the room
    // comes back first, and the game gets the frames to write them. The process ends, and with it
    // its lock.
    void Stop() {
        if (Client().IsWaitingForTheDisk()) {
            FullDisk::Free();
            EXPECT_TRUE(PumpUntil([&] { RunRealFrames(1); },
                                  [] { return !Client().IsWaitingForTheDisk(); }));
        }
        ++kills_;
        lock_.reset();
        Restart();
    }
    void Kill() {
        Stop();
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

    // Outside a refusal spell, faults for must-send requests only, so that a login always works,
    // and a number meets a 401 once: an expired session, which the login renews. In a spell the
    // server refuses any request, logins too, two in five.
    Fault Draw(const LoopbackServer::Request& request) {
        const std::lock_guard lock(faultMutex_);
        if (!faultsOn_) return Fault::None;
        const int roll = std::uniform_int_distribution(0, 99)(faultRandom_);
        if (refusing_) return roll < 40 ? Fault::Unauthorized : Fault::None;
        if (request.path.starts_with("//auth")) return Fault::None;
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
    void SetRefusing(bool on) {
        const std::lock_guard lock(faultMutex_);
        refusing_ = on;
    }

    struct Outcome {
        int made = 0, lost = 0, twice = 0, repeats = 0, conflicts = 0, difference = 0;
        int fullDisks = 0, counterDamages = 0, tornEntries = 0;
        int secondGames = 0, secondGamesLetIn = 0, restarts = 0, runsRefused = 0;
    };

    // What a schedule asked of the game, to find on the server, and what it did to it.
    struct Made {
        std::multiset<int> items, levels;
        int uses = 0;
        int fullDisks = 0, counterDamages = 0, secondGames = 0, secondGamesLetIn = 0, restarts = 0;
    };

    struct Step {
        int weight;
        std::function<void()> run;
    };

    std::vector<Step> Steps(Made& made, int& tag, std::mt19937& random) {
        return {
            {2,
             [&] {
                 made.items.insert(++tag);
                 Send::Net_IngameItemPurchase(tag, kBundle, kItemPrice, {});
             }},
            {2,
             [&] {
                 ++made.uses;
                 Send::Net_UseJewel(kUse, kUsePrice, {});
             }},
            {1,
             [&] {
                 made.levels.insert(++tag);
                 Send::Net_LevelStartCount(tag);
             }},
            {1, [&] { Kill(); }},
            {1, [&] { device.reachable = !device.reachable; }},
            {3, [&] { RunRealFrames(std::uniform_int_distribution(1, 40)(random)); }},
            // The disk fills up within the next appends or folds, or has room again.
            {1,
             [&] {
                 ++made.fullDisks;
                 FullDisk::Leave(std::uniform_int_distribution(0, 800)(random));
             }},
            {1, [&] { FullDisk::Free(); }},
            {1,
             [&] {
                 runtime().SetFocus(false);
                 runtime().SetFocus(true);
             }},
            // One of the counter's two files is damaged, emptied or lost before the next start.
            {1,
             [&] {
                 ++made.counterDamages;
                 Stop();
                 const char* files[] = {NetworkDefines::NET_MUST_SEND_COUNTER_FILE,
                                        MustSendFiles::kCounterCopyFile};
                 const std::filesystem::path file =
                     config.folders.persistent / files[std::uniform_int_distribution(0, 1)(random)];
                 switch (std::uniform_int_distribution(0, 2)(random)) {
                     case 0:
                         std::ignore = platform::WriteFileWhole(file, "\x01\x02");
                         break;
                     case 1:
                         std::ignore = platform::WriteFileWhole(file, "");
                         break;
                     default:
                         std::filesystem::remove(file);
                         break;
                 }
                 Launch();
             }},
            // The server refuses the device for a while, or takes it again.
            {1, [&] { SetRefusing(true); }},
            {1, [&] { SetRefusing(false); }},
            // A second game on the same data folder.
            {1,
             [&] {
                 ++made.secondGames;
                 made.secondGamesLetIn += rt::FolderLock::Take(config.folders.persistent) ? 1 : 0;
             }},
        };
    }

    Outcome RunSchedule(int schedule) {
        std::mt19937 random(static_cast<unsigned>(schedule));
        {
            const std::lock_guard lock(faultMutex_);
            faultRandom_.seed(static_cast<unsigned>(schedule) * 7919u + 1);
            unauthorised_.clear();
            refusing_ = false;
        }
        device.uniqueId = "soak-" + std::to_string(schedule);
        device.reachable = true;
        server.EditDevice(device.uniqueId, [&](GameServerDouble::Device& record) {
            record.account = "account-soak-" + std::to_string(schedule);
            record.jewels = kStartJewels;
        });
        lock_.reset();
        Restart();
        std::filesystem::remove_all(config.folders.persistent);
        Launch();
        DataManager::UserInfo().SetVLUID(server.device(device.uniqueId).account);
        DataManager::MyInfo().cash = kStartJewels;
        DataManager::UserInfo().SaveDataToTextFile();

        Made made;
        const std::size_t firstLine = logLines.size();
        int tag = schedule * 1000;
        const std::vector<Step> steps = Steps(made, tag, random);
        int weights = 0;
        for (const Step& step : steps) weights += step.weight;
        SetFaults(true);
        for (int step = 0; step < kSteps; ++step) {
            const int restarts = Core().restartCount();
            const int kills = kills_;
            int roll = std::uniform_int_distribution(0, weights - 1)(random);
            for (const Step& drawn : steps) {
                if ((roll -= drawn.weight) < 0) {
                    drawn.run();
                    break;
                }
            }
            // A kill brings a new count.
            const int restarted = Core().restartCount() - (kills_ == kills ? restarts : 0);
            made.restarts += restarted;
            if (restarted > 0) LogInAgain();
            TakeErrors();
        }

        // Everything settles: room on the disk, a last kill, a login, and flushes until nothing is
        // left.
        SetFaults(false);
        SetRefusing(false);
        FullDisk::Free();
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
        const std::multiset<int>& items = made.items;
        const std::multiset<int>& levels = made.levels;
        const int uses = made.uses;
        outcome.made = static_cast<int>(items.size() + levels.size()) + uses;
        outcome.fullDisks = made.fullDisks;
        outcome.counterDamages = made.counterDamages;
        outcome.secondGames = made.secondGames;
        outcome.secondGamesLetIn = made.secondGamesLetIn;
        outcome.restarts = made.restarts;
        outcome.runsRefused = static_cast<int>(
            std::count_if(logLines.begin() + static_cast<std::ptrdiff_t>(firstLine), logLines.end(),
                          [](const std::string& line) {
                              return line.find("nothing more is sent") != std::string::npos;
                          }));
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
        // A full disk tears no entry, so none is set aside.
        for (const auto& entry : std::filesystem::directory_iterator(config.folders.persistent)) {
            outcome.tornEntries +=
                entry.path().filename().string().starts_with("MustSendMessages.journal.bad");
        }
        return outcome;
    }

    GameServerDouble server;
    FullDisk disk;

private:
    std::optional<rt::FolderLock> lock_;
    int kills_ = 0;
    std::mutex faultMutex_;  // The server's threads draw the faults.
    std::mt19937 faultRandom_;
    std::set<int> unauthorised_;
    bool faultsOn_ = false;
    bool refusing_ = false;
};

TEST_F(MustSendSoakTest, NoRequestIsLostOrAppliedTwiceAndTheBalancesAgree) {
    server.SetFaults([this](const LoopbackServer::Request& request) { return Draw(request); },
                     kStall);
    Outcome total;
    const int schedules = Schedules();
    for (int schedule = FirstSchedule(); schedule < FirstSchedule() + schedules; ++schedule) {
        const Outcome outcome = RunSchedule(schedule);
        EXPECT_EQ(outcome.lost, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.twice, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.conflicts, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.difference, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.tornEntries, 0) << "schedule " << schedule;
        EXPECT_EQ(outcome.secondGamesLetIn, 0) << "schedule " << schedule;
        total.made += outcome.made;
        total.lost += outcome.lost;
        total.twice += outcome.twice;
        total.repeats += outcome.repeats;
        total.conflicts += outcome.conflicts;
        total.difference += outcome.difference != 0;
        total.fullDisks += outcome.fullDisks;
        total.counterDamages += outcome.counterDamages;
        total.tornEntries += outcome.tornEntries;
        total.secondGames += outcome.secondGames;
        total.secondGamesLetIn += outcome.secondGamesLetIn;
        total.restarts += outcome.restarts;
        total.runsRefused += outcome.runsRefused;
    }
    std::cout << "Soak: " << schedules << " schedules, " << total.made << " must-send requests, "
              << total.lost << " lost, " << total.twice << " applied twice, " << total.repeats
              << " repeats dropped by number, " << total.conflicts << " numbers reused, "
              << total.difference << " balance differences; " << total.fullDisks << " full disks, "
              << total.counterDamages << " damaged counter files, " << total.tornEntries
              << " journal entries set aside, " << total.secondGames - total.secondGamesLetIn
              << " of " << total.secondGames << " second games refused, " << total.restarts
              << " restarts for a 401, " << total.runsRefused
              << " runs that stopped sending after a second refusal\n";
}

}  // namespace
}  // namespace lark::test
