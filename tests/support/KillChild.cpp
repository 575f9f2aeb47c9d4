/*
 * Runs the test binary a second time as a child process, for tests in which the game is killed
 * partway. StartChild passes on the filter and the variables, DiedByKill collects how the child
 * ended, and UseFolders and StartGame configure the game and bring it up. Nothing here sends the
 * signal.
 */
#include "tests/support/KillChild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "data/DataManager.h"
#include "net/NetworkClient.h"
#include "net/NetworkDefines.h"

extern char** environ;

namespace lark::test {

pid_t StartChild(const std::string& filter, const std::vector<ChildVariable>& variables) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::string> arguments{self, "--gtest_filter=" + filter,
                                       "--gtest_also_run_disabled_tests"};
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    for (const ChildVariable& variable : variables) {
        environment.push_back(std::string(variable.name) + "=" + variable.value);
    }
    // posix_spawn takes null-terminated arrays of char*. The pointers lead into the strings of
    // `arguments` and `environment`, so neither vector may change until the spawn has returned.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : 0;
}

// waitpid also reaps the child, so ask once per child. An ordinary exit gives false whatever its
// code, as does another signal such as SIGSEGV.
bool DiedByKill(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void UseFolders(rt::RuntimeConfig& config, const std::filesystem::path& folder) {
    config.folders = {folder / "persistent", folder / "cache", LARKSPIRE_ASSETS_DIR};
}

void StartGame(const std::string& server) {
    NetworkDefines::NET_SERVER_ADDR = server;
    NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
    DataManager::Instance()->InitAllData();
    NetworkClient::Instance()->StartNetworkThread();
}

}  // namespace lark::test
