#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace lark::test {
namespace {

// Runs the game in a window with fresh player data; false when it fails. `peakBytes` is its
// largest resident size.
bool RunGame(std::vector<std::string> arguments, double& peakBytes) {
    const TempFolder folder;
    arguments.insert(arguments.begin(), LARKSPIRE_GAME);
    for (const char* option : {"--data-dir", "--cache-dir"}) {
        arguments.push_back(option);
        arguments.push_back(folder.path().string());
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return false;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return false;
    peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// From the start of the process to its first drawn frame of the lobby, and out again.
void LaunchToLobbyInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("No display");
    double peak = 0;
    for (auto _ : state) {
        if (!RunGame({"--frames", "1"}, peak)) return state.SkipWithError("The game failed");
    }
    state.counters["peak_MB"] = peak / 1e6;
}
BENCHMARK(LaunchToLobbyInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// What a level played in a window for five seconds takes of memory at most.
void LevelInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("No display");
    double peak = 0;
    for (auto _ : state) {
        if (!RunGame({"--level", "1", "--frames", "300", "--fps", "0"}, peak)) {
            return state.SkipWithError("The game failed");
        }
    }
    state.counters["peak_MB"] = peak / 1e6;
}
BENCHMARK(LevelInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace lark::test
