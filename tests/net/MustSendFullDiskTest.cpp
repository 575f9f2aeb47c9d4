#include <algorithm>
// A disk that fills up or fails its flushes under the must-send files: nothing is claimed to be on
// disk that is not, no entry is torn, and what waits is written once there is room.

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

#include "net/MustSendQueueData.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/Requests.h"
#include "platform/files/Files.h"
#include "tests/net/MustSendFullDisk.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Send = NetworkMessageFunctions;

constexpr const char* kJournalFile = "MustSendMessages.journal";

class MustSendFullDiskTest : public ServerTest {
protected:
    fs::path Saved(const std::string& name) const { return config.folders.persistent / name; }
    std::string ReadSaved(const std::string& name) const {
        const auto bytes = platform::ReadFile(Saved(name));
        return bytes ? *bytes : "(unreadable)";
    }
    // Frames on the wall clock too, for the journal's own thread.
    void RunRealFrames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The descriptors of this process that are open on the file.
    int OpenOn(const fs::path& file) const {
        int open = 0;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
            open += fs::read_symlink(entry.path(), error) == file;
        }
        return open;
    }

    FullDisk disk;
};

TEST_F(MustSendFullDiskTest, AFullDiskTearsNoEntryAndWhatWaitsGoesOutOnceThereIsRoom) {
    Send::Net_LevelStartCount(1);
    Settle();
    const std::string before = ReadSaved(kJournalFile);
    ASSERT_THAT(before, HasSubstr(R"("drop":15235)"));

    // The entry is cut short by the full disk, and so is the fold that would make up for it.
    FullDisk::Leave(20);
    Send::Net_LevelStartCount(2);
    RunRealFrames(30);
    EXPECT_EQ(ReadSaved(kJournalFile), before);
    EXPECT_EQ(OpenOn(Saved(kJournalFile)), 0) << "the torn journal is still open";
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains("Cannot write MustSendMessages.journal: No space left on device"));
    EXPECT_THAT(errors, Contains(HasSubstr("The must-send journal is kept as it is")));
    // Not on disk, so not sent.
    EXPECT_THAT(Received(), ElementsAre("//saveLevelStartCount 15235"));

    // A fold on focus loss fails too, and keeps the journal.
    runtime().SetFocus(false);
    runtime().SetFocus(true);
    EXPECT_EQ(ReadSaved(kJournalFile), before);
    TakeErrors();

    // Room again: the entry that waited goes first, then the one made after it.
    FullDisk::Free();
    Send::Net_LevelStartCount(3);
    RunSeconds(2);
    Settle();
    EXPECT_TRUE(Logged("The must-send journal can be written again"));
    const std::string after = ReadSaved(kJournalFile);
    EXPECT_TRUE(after.starts_with(before)) << after;
    EXPECT_EQ(after.find("\n\n"), std::string::npos) << "the journal was not seen to end whole";
    EXPECT_THAT(Received(),
                ElementsAre("//saveLevelStartCount 15235", "//saveLevelStartCount 15236",
                            "//saveLevelStartCount 15237"));

    Relaunch();
    Settle();
    EXPECT_EQ(Received().size(), 3u);
    EXPECT_FALSE(platform::FileExists(Saved(std::string(kJournalFile) + ".bad0")));
}

TEST_F(MustSendFullDiskTest, AnEntryMadeWhileTheDiskWasFullSurvivesAKillOnceThereIsRoom) {
    NetworkDefines::NET_SERVER_ADDR.clear();
    FullDisk::Leave(30);
    Send::Net_UseJewel(Enum_JewelUseType::Buy5Life, 0, {});
    RunRealFrames(10);
    TakeErrors();
    FullDisk::Free();
    Send::Net_TutorialFinish(4);
    Settle();
    EXPECT_EQ(Core().GetFailedMsgQSize(), 2);
    Relaunch();  // A kill.
    Settle();

    EXPECT_THAT(Received(), ElementsAre("//cash/use 15235", "//logs/set_tutorial 15236"));
    EXPECT_FALSE(platform::FileExists(Saved(std::string(kJournalFile) + ".bad0")));
}

TEST_F(MustSendFullDiskTest, AnEntryThatCannotBeReadIsSetAsideAloneAndEveryOtherReplays) {
    const auto entry = [](int number) {
        Net_TutorialFinish request;
        request.messageIdx = number;
        request.vl_uid = kAccount;
        request.IfNeedSetAsMustSend();
        return MustSendQueueData::PutEntry(request);
    };
    // A torn entry with the next one glued to it, as a full disk left it before, and garbage.
    const std::string torn = entry(15301).substr(0, 30) + entry(15302);
    ASSERT_TRUE(platform::WriteFileWhole(Saved(kJournalFile), entry(15300) + "\n" + torn + "\n" +
                                                                  "\x01garbage\n" + entry(15303) +
                                                                  "\n" + entry(15304) + "\n"));
    Relaunch();
    NetworkDefines::NET_SERVER_ADDR.clear();

    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains("2 entries of MustSendMessages.journal cannot be used and are "
                                 "kept as MustSendMessages.journal.bad0"));
    EXPECT_EQ(ReadSaved(std::string(kJournalFile) + ".bad0"), torn + "\n\x01garbage\n");
    EXPECT_EQ(Core().GetFailedMsgQSize(), 3);
    EXPECT_FALSE(platform::FileExists(Saved(kJournalFile)));
    Relaunch();
    Settle();
    EXPECT_THAT(Received(), ElementsAre("//logs/set_tutorial 15300", "//logs/set_tutorial 15303",
                                        "//logs/set_tutorial 15304"));
}

// Every flush that the must-send files rest on, by the name of what is flushed.
struct Flushes {
    static inline std::mutex mutex;
    static inline std::vector<std::string> names;
    static inline int failFrom = -1;  // The first that fails; and every later one.

    static int Flush(int descriptor) {
        std::error_code error;
        std::string name =
            fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error).filename();
        if (const std::size_t temporary = name.find(".tmp"); temporary != std::string::npos) {
            name.resize(temporary + 4);
        }
        const std::lock_guard lock(mutex);
        names.push_back(name);
        if (failFrom >= 0 && std::ssize(names) > failFrom) {
            errno = EIO;
            return -1;
        }
        return fsync(descriptor);
    }
    static std::vector<std::string> Take() {
        const std::lock_guard lock(mutex);
        return std::exchange(names, {});
    }
    static std::size_t Count() {
        const std::lock_guard lock(mutex);
        return names.size();
    }
    static void FailFrom(int first) {
        const std::lock_guard lock(mutex);
        names.clear();
        failFrom = first;
    }
};

class MustSendDiskFlushTest : public MustSendFullDiskTest {
protected:
    MustSendDiskFlushTest() : fsync_(platform::ReplaceFlushCall(&Flushes::Flush)) {}
    ~MustSendDiskFlushTest() override {
        Restart();
        platform::ReplaceFlushCall(fsync_);
        Flushes::FailFrom(-1);
    }

    platform::FlushCall fsync_;
};

TEST_F(MustSendDiskFlushTest, ARequestGoesOutOnlyOnceItsEntryAndItsNameAreFlushed) {
    Flushes::FailFrom(-1);
    Send::Net_LevelStartCount(1);
    Settle();
    // The answer's entry is synced by the journal's thread, which may come after the answer.
    EXPECT_TRUE(PumpUntil([&] { RunFrames(1); }, [] { return Flushes::Count() >= 3; }));
    EXPECT_THAT(Flushes::Take(), ElementsAre(kJournalFile, "persistent", kJournalFile));

    // The journal's thread tells of a failed sync in its own time: wait for the line, not frames.
    const auto failedSyncs = [this] {
        return std::ranges::count_if(logLines, [](const std::string& line) {
            return line.find("cannot sync the must-send journal") != std::string::npos ||
                   line.find("cannot flush the folder") != std::string::npos;
        });
    };
    for (const int failing : {0, 1}) {
        SCOPED_TRACE(failing);
        ASSERT_TRUE(Client().SaveUnsentMessagesToFile());  // The next entry starts a new journal.
        const std::size_t sent = Received().size();
        const auto failedBefore = failedSyncs();
        Flushes::FailFrom(failing);
        Send::Net_LevelStartCount(2);
        EXPECT_TRUE(PumpUntil([&] { RunFrames(1); }, [] { return Flushes::Count() >= 2; }));
        EXPECT_TRUE(PumpUntil([&] { RunFrames(1); }, [&] { return failedSyncs() > failedBefore; }));
        EXPECT_THAT(TakeErrors(), Contains(AnyOf(HasSubstr("cannot sync the must-send journal"),
                                                 HasSubstr("cannot flush the folder"))))
            << "a failed flush went unnoticed";
        EXPECT_EQ(Received().size(), sent) << "sent though its entry may not be on disk";
        EXPECT_TRUE(platform::FileExists(Saved(kJournalFile)));
        // The disk recovers: the fold is tried again, and then the request goes.
        Flushes::FailFrom(-1);
        RunSeconds(2);
        Settle();
        EXPECT_EQ(Received().size(), sent + 1);
        TakeErrors();
    }
}

TEST_F(MustSendDiskFlushTest, AFoldThatCannotFlushAnyOfItsFilesOrFoldersKeepsEveryRequest) {
    server.SetDefaultReply({503, "down"});
    Send::Net_TutorialFinish(1);
    RunRealFrames(20);
    // The journal's thread syncs the new journal and then its folder, which may come late.
    EXPECT_TRUE(PumpUntil([&] { RunFrames(1); }, [] { return Flushes::Count() >= 2; }));
    Flushes::FailFrom(-1);
    ASSERT_TRUE(Client().SaveUnsentMessagesToFile());
    const std::vector<std::string> fold = Flushes::Take();
    // Each file written whole and its rename, the two renames of the queue files and the removal
    // of the journal.
    EXPECT_THAT(fold,
                ElementsAre("MustSendCounter.dat.tmp", "persistent", "MustSendCounter.copy.tmp",
                            "persistent", "MustSendMessages.dat.new.tmp", "persistent",
                            "MustSendMessagesType.dat.new.tmp", "persistent", "persistent",
                            "persistent", "persistent"));

    for (int failing = 0; failing < std::ssize(fold); ++failing) {
        SCOPED_TRACE(failing);
        Send::Net_TutorialFinish(2 + failing);
        RunRealFrames(20);
        const std::string journal = ReadSaved(kJournalFile);
        Flushes::FailFrom(failing);
        EXPECT_FALSE(Client().SaveUnsentMessagesToFile()) << "a failed flush went unnoticed";
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The must-send journal is kept as it is")));
        // The last two come once the queue files hold everything.
        if (failing < std::ssize(fold) - 2) {
            EXPECT_EQ(ReadSaved(kJournalFile), journal);
        }
        Flushes::FailFrom(-1);
        const int highest = Core().HighestNumberGiven();
        Relaunch();
        EXPECT_EQ(Core().GetFailedMsgQSize(), 2 + failing);
        EXPECT_EQ(Core().HighestNumberGiven(), highest);
        Settle();
        TakeErrors();
    }
}

}  // namespace
}  // namespace lark::test
