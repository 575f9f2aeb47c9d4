// A new text for an episode, killed while it replaces the copy on disk: the next run must find
// the old copy whole, as if the download had not come.

#include <csignal>
#include <cstdlib>
#include <thread>

#include "data/DefineValues.h"
#include "platform/files/Files.h"
#include "services/packages/ContentClient.h"
#include "services/texts/DownloadLanguageText.h"
#include "services/texts/LocalizationText.h"
#include "tests/support/ContentServerDouble.h"
#include "tests/support/KillChild.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderVariable = "LARKSPIRE_KILL_FOLDER";
constexpr const char* kServerVariable = "LARKSPIRE_KILL_SERVER";
constexpr const char* kOldText = "Key,English\nep_name,Old harbour\n";
constexpr const char* kNewMark = "NEW harbour";

platform::WriteCall originalWrite = nullptr;

// Writes half of the new text, then dies.
ssize_t DyingWrite(int descriptor, const void* bytes, std::size_t size) {
    const std::string_view text(static_cast<const char*>(bytes), size);
    if (text.find(kNewMark) != std::string_view::npos) {
        originalWrite(descriptor, bytes, size / 2);
        std::raise(SIGKILL);
    }
    return originalWrite(descriptor, bytes, size);
}

class TextKillChild : public RuntimeTest {};

TEST_F(TextKillChild, DISABLED_ReplacesTheTextAndIsKilled) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by TextKillTest";
    fs::remove_all(temp.path());  // Never reached by a destructor: the game is killed.
    UseFolders(config, folder);
    Restart();
    DefineValues::S3URL = std::getenv(kServerVariable);
    originalWrite = platform::ReplaceWriteCall(&DyingWrite);
    DownloadLanguageText::Instance()->CheckAndUpdateEpisodeText(10011);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::_Exit(3);
}

class TextKillTest : public RuntimeTest {
protected:
    TextKillTest() {
        UseFolders(config, temp.path());
        Restart();
    }
    ~TextKillTest() override { Restart(); }

    fs::path Copy() const { return temp.path() / "persistent" / "Language" / "10011.csv"; }
};

TEST_F(TextKillTest, AKillWhileANewTextReplacesTheCopyLeavesTheOldCopyWhole) {
    ContentServerDouble content;
    content.Put("episode_data/Language/10011.csv", std::string("Key,English\nep_name,") + kNewMark +
                                                       "\nep_more," + std::string(4000, 'x') +
                                                       "\n");
    ASSERT_TRUE(platform::WriteFileWhole(Copy(), kOldText));

    const pid_t child = StartChild("TextKillChild.*", {{kFolderVariable, temp.path().string()},
                                                       {kServerVariable, content.address()}});
    ASSERT_NE(child, 0);
    ASSERT_TRUE(DiedByKill(child));
    EXPECT_EQ(content.Asked("episode_data/Language/10011.csv"), 1);

    // The next run, offline: the old text, whole, and what the write left is swept away.
    Restart();
    ContentClient::RemoveLeftovers(config.folders);
    DownloadLanguageText::Instance()->CheckAndUpdateEpisodeText(10011);
    EXPECT_EQ(LocalizationText::GetText("ep_name"), "Old harbour");
    EXPECT_EQ(*platform::ReadFile(Copy()), kOldText);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(Copy().parent_path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"10011.csv"});
}

}  // namespace
}  // namespace lark::test
