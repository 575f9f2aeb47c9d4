/*
 * Checks which files RemoveLeftovers deletes from the data and cache folders. A file goes only if
 * it lies where one of the listed own files lies and has that file's name, followed by .tmp and
 * the id of a process that has ended. The tests put such files beside near misses, make the call
 * and compare what is left.
 */
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/storage/Folders.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

namespace fs = std::filesystem;
using In = rt::Folders::OwnFile::In;

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    // _Exit skips the exit handlers and the buffered output that the child has copied from its
    // parent.
    if (child == 0) std::_Exit(0);
    // Without the wait the child would stay behind as a zombie, and its id would still be in use.
    waitpid(child, nullptr, 0);
    return child;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    // The iterator promises no order, and the lists are compared as a whole.
    std::ranges::sort(names);
    return names;
}

void Put(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

class FoldersTest : public RuntimeTest {
protected:
    const std::vector<rt::Folders::OwnFile> own{
        {In::Persistent, "save.dat"}, {In::Persistent, "Queue/queue.dat"}, {In::Cache, "probe"}};
    const std::string dead = std::to_string(EndedProcess());
};

// A folder may be the player's home: the game's own names are all it touches there.
TEST_F(FoldersTest, OnlyTheGamesOwnTemporaryNamesOfEndedWritersAreRemoved) {
    const fs::path& data = config.folders.persistent;
    const fs::path& cache = config.folders.cache;
    const std::vector<fs::path> leftovers{data / ("save.dat.tmp" + dead),
                                          data / "Queue" / ("queue.dat.tmp" + dead),
                                          cache / ("probe.tmp" + dead)};
    for (const fs::path& path : leftovers) Put(path);
    const std::string stays[] = {
        "thesis.tex.tmp4000000",          // not the game's
        "Documents/save.dat.tmp" + dead,  // a folder the game does not write
        "save.dat.tmp1",                  // its writer runs
        "save.dat.tmp" + std::to_string(getpid()),
        "save.dat.tmp",  // no writer
        "save.dat.tmp" + dead + "x",
        "probe.tmp" + dead,  // a cache file, in the data folder
        "Queue/save.dat.tmp" + dead,
    };
    for (const std::string& name : stays) Put(data / name);
    // This folder and the link below have matching names but are no plain files, so they stay.
    // They take fresh ids because files already hold the names that end in the dead one.
    fs::create_directory(data / ("Queue/queue.dat.tmp" + std::to_string(EndedProcess())));
    fs::create_symlink(data / "thesis.tex.tmp4000000",
                       cache / ("probe.tmp" + std::to_string(EndedProcess())));
    const std::vector<std::string> dataBefore = NamesIn(data);
    const std::vector<std::string> cacheBefore = NamesIn(cache);

    config.folders.RemoveLeftovers(own);

    for (const fs::path& path : leftovers) {
        EXPECT_FALSE(fs::exists(path)) << path;
        EXPECT_TRUE(Logged("Removed " + path.string() + ", left by a write"));
    }
    // Starts from the full listing, so that an entry wrongly removed or newly made shows up as
    // well.
    std::vector<std::string> dataKept = dataBefore;
    std::erase(dataKept, "save.dat.tmp" + dead);
    std::erase(dataKept, "Queue/queue.dat.tmp" + dead);
    EXPECT_EQ(NamesIn(data), dataKept);
    std::vector<std::string> cacheKept = cacheBefore;
    std::erase(cacheKept, "probe.tmp" + dead);
    EXPECT_EQ(NamesIn(cache), cacheKept);
}

TEST_F(FoldersTest, AnotherUsersTemporaryFileStays) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody) GTEST_SKIP() << "only root makes a file of another user's";
    const fs::path theirs = config.folders.persistent / ("save.dat.tmp" + dead);
    // The name alone would make this a leftover and root could delete it, so only the check of the
    // owner keeps it.
    Put(theirs);
    ASSERT_EQ(chown(theirs.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    config.folders.RemoveLeftovers(own);
    EXPECT_TRUE(fs::exists(theirs));
}

TEST_F(FoldersTest, MissingFoldersAreNoFault) {
    config.folders.persistent = temp.path() / "none";
    // One folder does not exist and the other path is a plain file; neither may log an error.
    config.folders.cache = temp.path() / "file";
    Put(config.folders.cache);
    config.folders.RemoveLeftovers(own);
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace lark::test
