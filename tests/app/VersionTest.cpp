#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DefineValues.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace lark::test {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

pid_t StartGame(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), LARKSPIRE_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return child;
}

TEST(VersionNumberTest, IsEveryDigitOfTheVersionText) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"1.2.15", 1215},
        {"2.0.3", 203},
        {"1.0", 10},
        {"1.0.0", 100},
        {"v1-rc2", 12},
        {"", 0},
        {"99999.99999.9", INT_MAX},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(DefineValues::VersionNumber(text), number) << text;
    }
}

// The server tells old clients to update by this number, so a request without it is a wrong one.
TEST(VersionTest, EveryRequestOfTheGameCarriesItsVersion) {
    std::string digits = LARKSPIRE_VERSION;
    std::erase(digits, '.');
    LoopbackServer server;
    const TempFolder folder;
    // An age stored before, or a first start would wait at the age gate before its first request.
    std::filesystem::create_directories(folder.path() / "data");
    std::ofstream(folder.path() / "data" / "preferences.json")
        << R"({"GFPAgeGrade": 30, "GFPAgeGradeRegDate": "-8584030505522756628"})";
    // The game runs until its first requests have come in, however long a busy machine takes.
    const pid_t game = StartGame({"--backend", "headless", "--server", server.address(),
                                  "--data-dir", (folder.path() / "data").string(), "--cache-dir",
                                  (folder.path() / "cache").string()});
    ASSERT_GT(game, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    bool ended = false;
    while (server.requests().empty() && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(game, &status, WNOHANG) == game) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // and those that follow it
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
    }
    ASSERT_FALSE(ended) << "the game ended on its own, status " << status;

    std::vector<std::string> bodies;
    for (const LoopbackServer::Request& request : server.requests()) bodies.push_back(request.body);
    ASSERT_THAT(bodies, Not(IsEmpty()));
    EXPECT_THAT(bodies, Each(HasSubstr("\"version\":" + digits + ",")));
}

}  // namespace
}  // namespace lark::test
