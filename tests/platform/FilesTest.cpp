#include "platform/files/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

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
    for (const std::string& bytes :
         {std::string(50'000, '\0'), std::string("\r\n"), std::string()}) {
        ASSERT_TRUE(WriteFileWhole(path, bytes));
        EXPECT_EQ(*ReadFile(path), bytes);
    }
    EXPECT_FALSE(ReadFile(temp.path()));
    EXPECT_FALSE(WriteFileWhole(path / "below-a-file", ""));
}

TEST(FilesDeathTest, AKillOrAFullDiskDuringAWriteLeavesTheOldFile) {
    const TempFolder temp;
    const auto path = temp.path() / "save.dat";
    ASSERT_TRUE(WriteFileWhole(path, "old"));

    EXPECT_EXIT(WritePastTheLimit(path, [](int) { std::raise(SIGKILL); }),
                ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EXIT(std::_Exit(WritePastTheLimit(path, SIG_IGN) ? 1 : 0), ::testing::ExitedWithCode(0),
                "");

    EXPECT_EQ(*ReadFile(path), "old");
    EXPECT_TRUE(WriteFileWhole(path, "new"));
}

TEST(FilesTest, SettingAsideNeverOverwritesAnEarlierCopy) {
    const TempFolder temp;
    const auto path = temp.path() / "save.dat";
    ASSERT_TRUE(WriteFileWhole(path, "first"));
    const auto first = platform::SetFileAside(path);
    ASSERT_TRUE(WriteFileWhole(path, "second"));
    const auto second = platform::SetFileAside(path);

    EXPECT_EQ(*ReadFile(*first), "first");
    EXPECT_EQ(*ReadFile(*second), "second");
    EXPECT_FALSE(platform::FileExists(path));
}

}  // namespace
}  // namespace lark::test
