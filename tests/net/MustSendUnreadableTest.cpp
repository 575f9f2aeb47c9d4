#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <map>

#include "net/MustSendQueueData.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/Requests.h"
#include "platform/files/Files.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using Send = NetworkMessageFunctions;

constexpr const char* kJournalFile = "MustSendMessages.journal";
const std::vector<std::string> kFiles = {"MustSendMessages.dat", "MustSendMessagesType.dat",
                                         kJournalFile, "MustSendCounter.dat"};

enum class Reason { FolderInItsPlace, NoPermission, NoDescriptorLeft };

struct Case {
    std::string file;  // Unreadable; with no descriptor left, every file is.
    Reason reason;
    bool newRequestKept;  // In the journal, for the next run.
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.file << " " << static_cast<int>(c.reason);
}

std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    constexpr const char* kReasons[] = {"Folder", "Permission", "Descriptors"};
    std::string name = info.param.file + kReasons[static_cast<int>(info.param.reason)];
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

// A must-send file that is there but cannot be read now still holds requests: it is neither set
// aside nor saved over in that run, new requests take no number that it may hold, and the next
// run that can read it sends everything once.
class MustSendUnreadableTest : public ServerTest, public ::testing::WithParamInterface<Case> {
protected:
    MustSendUnreadableTest() {
        // 15235 and 15236 have reached the server, 15237 is parked in the queue files, and the
        // run was killed after the journal took 15238.
        Send::Net_LevelStartCount(1);
        Send::Net_LevelStartCount(2);
        Settle();
        NetworkDefines::NET_SERVER_ADDR.clear();
        Send::Net_TutorialFinish(1);
        Settle();
        Client().SaveUnsentMessagesToFile();
        Restart();
        Net_ADView journaled;
        journaled.messageIdx = 15238;
        journaled.vl_uid = kAccount;
        journaled.IfNeedSetAsMustSend();
        EXPECT_TRUE(platform::WriteFileWhole(Saved(kJournalFile),
                                             MustSendQueueData::PutEntry(journaled) + "\n"));
        for (const std::string& name : kFiles) fs::permissions(Saved(name), fs::perms(0666));
    }

    fs::path Saved(const std::string& name) const { return config.folders.persistent / name; }

    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(config.folders.persistent)) {
            const auto bytes = platform::ReadFile(entry.path());
            files[entry.path().filename().string()] = entry.is_directory() ? "folder"
                                                      : bytes              ? *bytes
                                                                           : "unreadable";
        }
        return files;
    }

    // In a child process: 0 when the load said why and the game went on, making a request and
    // saving as it does when it loses the focus and at its end.
    int RunWithout(const Case& c) {
        const char* said = c.reason == Reason::FolderInItsPlace ? "Is a directory"
                           : c.reason == Reason::NoPermission   ? "Permission denied"
                                                                : "Too many open files";
        Relaunch();
        NetworkDefines::NET_SERVER_ADDR.clear();  // The server's thread is the parent's.
        const bool told = std::ranges::any_of(TakeErrors(), [&](const std::string& line) {
            return line.starts_with(c.file + " cannot be used now: ") &&
                   line.find(said) != std::string::npos;
        });
        if (!told) return 1;
        Send::Net_LevelEnd(3, true, {}, 10, 2, false, false);
        Settle();
        Client().SaveUnsentMessagesToFile();
        Restart();
        TakeErrors();
        return 0;
    }
};

TEST_P(MustSendUnreadableTest, IsKeptAsItIsAndSentOnceWhenItCanBeRead) {
    const Case& c = GetParam();
    if (c.reason == Reason::NoPermission && geteuid() == 0 && !getpwnam("nobody"))
        GTEST_SKIP() << "root reads every file, and there is no other user to be";
    if (c.reason == Reason::FolderInItsPlace) {
        fs::rename(Saved(c.file), Saved(c.file + ".keep"));
        fs::create_directory(Saved(c.file));
    } else if (c.reason == Reason::NoPermission) {
        fs::permissions(Saved(c.file), fs::perms(0222));
        fs::create_directories(config.folders.cache);
        for (const auto& folder : {temp.path(), config.folders.persistent, config.folders.cache})
            fs::permissions(folder, fs::perms::all);
    }
    const std::map<std::string, std::string> unreadable = Contents();

    const auto child = [&] {
        if (c.reason == Reason::NoPermission && geteuid() == 0 &&
            setuid(getpwnam("nobody")->pw_uid) != 0)
            std::_Exit(2);
        if (c.reason == Reason::NoDescriptorLeft) {
            // The sanitizer needs descriptors for its first look at each type: let it look now, on
            // a copy of the files.
            const fs::path files = config.folders.persistent;
            config.folders.persistent = temp.path() / "copy";
            fs::copy(files, config.folders.persistent);
            fs::remove(Saved(c.file));
            fs::create_directory(Saved(c.file));
            device.reachable = false;  // Nor may it send what the next run sends.
            RunWithout({c.file, Reason::FolderInItsPlace, false});
            device.reachable = true;
            config.folders.persistent = files;
            Restart();
            const rlimit few{32, 32};
            setrlimit(RLIMIT_NOFILE, &few);
            for (int descriptor; (descriptor = dup(0)) >= 0;) {
            }
        }
        std::_Exit(RunWithout(c));
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

    // Only ever appended to: the journal, when it could be read.
    std::map<std::string, std::string> after = Contents();
    if (c.newRequestKept) {
        ASSERT_TRUE(after[kJournalFile].starts_with(unreadable.at(kJournalFile)));
        after[kJournalFile] = unreadable.at(kJournalFile);
    }
    // The player's record takes the level's coins, which come with the request.
    constexpr const char* kPlayersFile = "cacheUserInfo.dat";
    if (after.contains(kPlayersFile) && unreadable.contains(kPlayersFile))
        after[kPlayersFile] = unreadable.at(kPlayersFile);
    EXPECT_EQ(after, unreadable);

    if (c.reason == Reason::FolderInItsPlace) {
        fs::remove(Saved(c.file));
        fs::rename(Saved(c.file + ".keep"), Saved(c.file));
    }
    fs::permissions(Saved(c.file), fs::perms(0666));
    Relaunch();
    Settle();
    // A request may go out again after a run that could not record its answer, but always under
    // its own number, which the server takes once.
    std::map<int, std::string> numbers;
    for (const std::string& request : Received()) {
        const std::string path = request.substr(0, request.rfind(' '));
        const auto [number, first] =
            numbers.emplace(std::stoi(request.substr(request.rfind(' ') + 1)), path);
        EXPECT_EQ(number->second, path) << "a number given to two requests: " << request;
    }
    std::map<int, std::string> expected{{15235, "//saveLevelStartCount"},
                                        {15236, "//saveLevelStartCount"},
                                        {15237, "//logs/set_tutorial"},
                                        {15238, "//ad/view"}};
    if (c.newRequestKept) {
        ASSERT_EQ(numbers.size(), 5);
        EXPECT_EQ(numbers.rbegin()->second, "//game/end");
        expected.insert(*numbers.rbegin());
    }
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(Core().GetFailedMsgQSize(), 0);
    for (const std::string& name : kFiles) EXPECT_FALSE(fs::exists(Saved(name + ".bad0"))) << name;
    TakeErrors();
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Reason reason : {Reason::FolderInItsPlace, Reason::NoPermission}) {
        for (const std::string& file : kFiles)
            cases.push_back({file, reason, file != kJournalFile});
    }
    // The journal cannot be opened to take the new request either.
    cases.push_back({kFiles[0], Reason::NoDescriptorLeft, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, MustSendUnreadableTest, ::testing::ValuesIn(Cases()), NameOf);

}  // namespace
}  // namespace lark::test
