/*
 * Tests the file helpers around one promise: a write either replaces the file as a whole or leaves
 * the old one as it was. Failures are provoked with a file size limit in a child process, and with
 * replaced write and flush calls in this one. Other tests cover setting copies aside under unused
 * names, making and syncing folders, and clearing temporaries of writers that no longer run.
 */
#include "platform/files/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace lark::test {
namespace {

using platform::ReadFile;
using platform::WriteFileWhole;

// Writes more than the process may, so that the system steps in half-way through.
bool WritePastTheLimit(const std::filesystem::path& path, void (*onLimit)(int)) {
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, onLimit);
    return static_cast<bool>(WriteFileWhole(path, std::string(100'000, 'n')));
}

TEST(FilesTest, WritesAnyBytesIntoNewFolders) {
    const TempFolder temp;
    const auto path = temp.path() / "a" / "b" / "save.dat";
    EXPECT_FALSE(ReadFile(path));
    // Each round overwrites the one before with something shorter, so left-over bytes would show.
    // The zeros and the \r\n prove that bytes are neither cut at a null nor translated, and the
    // last round that an empty file is a valid result.
    for (const std::string& bytes :
         {std::string(50'000, '\0'), std::string("\r\n"), std::string()}) {
        ASSERT_TRUE(WriteFileWhole(path, bytes));
        EXPECT_EQ(*ReadFile(path), bytes);
    }
    // A folder cannot be read as a file, and a file on the path cannot serve as a folder.
    EXPECT_FALSE(ReadFile(temp.path()));
    EXPECT_FALSE(WriteFileWhole(path / "below-a-file", ""));
}

TEST(FilesDeathTest, AKillOrAFullDiskDuringAWriteLeavesTheOldFile) {
    const TempFolder temp;
    const auto path = temp.path() / "save.dat";
    ASSERT_TRUE(WriteFileWhole(path, "old"));

    // The handler kills the child while part of the new content is already on disk.
    EXPECT_EXIT(WritePastTheLimit(path, [](int) { std::raise(SIGKILL); }),
                ::testing::KilledBySignal(SIGKILL), "");
    // With the signal ignored, the write call returns an error as on a full disk. Exit code 0
    // means that WriteFileWhole reported the failure.
    EXPECT_EXIT(std::_Exit(WritePastTheLimit(path, SIG_IGN) ? 1 : 0), ::testing::ExitedWithCode(0),
                "");

    EXPECT_EQ(*ReadFile(path), "old");
    // What the killed child left behind must not stand in the way of the next write.
    EXPECT_TRUE(WriteFileWhole(path, "new"));
}

TEST(FilesTest, SettingAsideNeverOverwritesAnEarlierCopy) {
    const TempFolder temp;
    const auto path = temp.path() / "save.dat";
    ASSERT_TRUE(WriteFileWhole(path, "first"));
    // Moves the file away and returns its new path, so the name is free for the second write, and
    // the second copy has to pick another name.
    const auto first = platform::SetFileAside(path);
    ASSERT_TRUE(WriteFileWhole(path, "second"));
    const auto second = platform::SetFileAside(path);

    EXPECT_EQ(*ReadFile(*first), "first");
    EXPECT_EQ(*ReadFile(*second), "second");
    EXPECT_FALSE(platform::FileExists(path));
}

// Lists folders as well as files, at any depth. Sorted because a directory is walked in no fixed
// order.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::ranges::sort(names);
    return names;
}

TEST(FilesDeathTest, TheNextStartRemovesWhatAKilledWriterLeftAndNothingElse) {
    const TempFolder temp;
    const auto path = temp.path() / "sub" / "save.dat";
    ASSERT_TRUE(WriteFileWhole(path, "old"));
    // The child is dead and waited for by the time this returns, so the process number in its
    // temporary's name belongs to no running writer.
    EXPECT_EXIT(WritePastTheLimit(path, [](int) { std::raise(SIGKILL); }),
                ::testing::KilledBySignal(SIGKILL), "");
    // Looks like a temporary of this very process, which is running, so it has to stay.
    const std::string ours = "queue.dat.tmp" + std::to_string(getpid());
    // The staging files finish a cut-short save of the must-send queue; pid 1 always runs.
    for (const std::string name :
         {"queue.dat.new", "types.dat.new", "notes.tmp", "a.tmpx", "init.dat.tmp1", ours.c_str()}) {
        std::ofstream(temp.path() / name) << "x";
    }
    // The six files above, sub, sub/save.dat and the one left by the killed child.
    ASSERT_EQ(NamesIn(temp.path()).size(), 9u) << "the killed writer left its temporary file";

    const auto removed = platform::RemoveLeftoverTemporaries(temp.path());

    ASSERT_EQ(removed.size(), 1u);
    // The leftover lay in sub, so the search goes down into folders.
    EXPECT_EQ(removed[0].parent_path(), path.parent_path());
    std::vector<std::string> kept{"a.tmpx", "init.dat.tmp1", "notes.tmp",    ours, "queue.dat.new",
                                  "sub",    "sub/save.dat",  "types.dat.new"};
    std::ranges::sort(kept);
    EXPECT_EQ(NamesIn(temp.path()), kept);
    EXPECT_EQ(*ReadFile(path), "old");
}

TEST(FilesTest, FoldersAreMadeAndSyncedOrTheFailureIsSaid) {
    const TempFolder temp;
    EXPECT_TRUE(platform::MakeFolders(temp.path() / "a" / "b" / "c"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "a" / "b" / "c"));
    EXPECT_TRUE(platform::SyncFolder(temp.path() / "a"));

    ASSERT_TRUE(WriteFileWhole(temp.path() / "file", "x"));
    const auto belowAFile = platform::MakeFolders(temp.path() / "file" / "d");
    ASSERT_FALSE(belowAFile);
    EXPECT_THAT(belowAFile.error(), ::testing::HasSubstr("file"));
    EXPECT_FALSE(platform::SyncFolder(temp.path() / "missing"));

    ASSERT_TRUE(WriteFileWhole(temp.path() / "from", "moved"));
    // Moves over an existing file. The source is gone afterwards, which is why the same call fails
    // below.
    ASSERT_TRUE(platform::ReplaceFile(temp.path() / "from", temp.path() / "file"));
    EXPECT_EQ(*ReadFile(temp.path() / "file"), "moved");
    EXPECT_FALSE(platform::ReplaceFile(temp.path() / "from", temp.path() / "file"));
}

// A disk that fails its flush: the write is reported as failed and the old file stays.
TEST(FilesTest, AFailedFlushIsAFailureAndLeavesTheOldFile) {
    const TempFolder temp;
    ASSERT_TRUE(WriteFileWhole(temp.path() / "file", "old"));
    // The lambda stands in for fsync in the whole process. Both calls are made and the real one is
    // put back before the first ASSERT, which could otherwise leave the test with the failing one
    // in place.
    const platform::FlushCall fsyncCall = platform::ReplaceFlushCall([](int) {
        errno = EIO;
        return -1;
    });
    const auto written = WriteFileWhole(temp.path() / "file", "new");
    const auto synced = platform::SyncFolder(temp.path());
    platform::ReplaceFlushCall(fsyncCall);

    ASSERT_FALSE(written);
    EXPECT_THAT(written.error(), ::testing::HasSubstr("flush"));
    EXPECT_EQ(*ReadFile(temp.path() / "file"), "old");
    ASSERT_FALSE(synced);
    EXPECT_THAT(synced.error(), ::testing::HasSubstr("flush the folder"));
}

// A disk with room for ten more bytes, then none: write() takes what fits, then fails.
ssize_t WriteOnAFullDisk(int descriptor, const void* bytes, std::size_t size) {
    static std::size_t room = 10;
    if (room == 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = write(descriptor, bytes, std::min(size, room));
    // A failed write returns -1, which as an unsigned number would wreck the count, so it is taken
    // as 0.
    room -= static_cast<std::size_t>(std::max<ssize_t>(written, 0));
    return written;
}

TEST(FilesTest, AFullDiskFailsTheWriteAndLeavesTheOldFileAndNoTemporary) {
    const TempFolder temp;
    const auto path = temp.path() / "file";
    ASSERT_TRUE(WriteFileWhole(path, "old"));
    const platform::WriteCall writeCall = platform::ReplaceWriteCall(&WriteOnAFullDisk);
    const auto written = WriteFileWhole(path, std::string(100, 'n'));
    platform::ReplaceWriteCall(writeCall);

    ASSERT_FALSE(written);
    EXPECT_THAT(written.error(), ::testing::HasSubstr("No space left on device"));
    EXPECT_EQ(*ReadFile(path), "old");
    // A writer that fails, unlike one that is killed, still runs and must remove its own
    // temporary.
    EXPECT_THAT(NamesIn(temp.path()), ::testing::ElementsAre("file"));
}

TEST(FilesTest, BytesWrittenAsideNeverOverwriteAnEarlierCopy) {
    const TempFolder temp;
    const auto path = temp.path() / "journal";
    ASSERT_TRUE(WriteFileWhole(path, "all of it"));
    ASSERT_TRUE(WriteFileWhole(temp.path() / "journal.bad0", "earlier"));

    // The name ending in bad0 is taken, so the copy gets bad1. The original is not moved: the
    // caller passes the bytes to keep, here only a part of them.
    const auto aside = platform::WriteAside(path, "a part");

    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->filename(), "journal.bad1");
    EXPECT_EQ(*ReadFile(*aside), "a part");
    EXPECT_EQ(*ReadFile(temp.path() / "journal.bad0"), "earlier");
    EXPECT_EQ(*ReadFile(path), "all of it");
}

}  // namespace
}  // namespace lark::test
