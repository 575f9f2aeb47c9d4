/*
 * Starts the desktop's link handler as a separate process and returns once it is launched. Open
 * reports only a failed launch; what the handler does with the address afterwards does not reach
 * the caller.
 */
#include "platform/links/DesktopLinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace platform {

Status DesktopLinkOpener::Open(const std::string& address) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawnp takes argv as mutable char pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The result is itself the error number, not errno, so strerror takes it directly.
    const int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return Failure{std::string("No program opens links: xdg-open: ") + std::strerror(failed)};
    }
    // A browser may keep it running; reap it whenever it ends, without holding the frame.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return kOk;
}

}  // namespace platform
