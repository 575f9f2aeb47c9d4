#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace lark::test {
namespace {

using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC, as the probe's times.

// A pixel of the title's Start button beside its text, in the default 540x960 window, and its
// green.
constexpr const char* kStartButton = "150,630";
bool IsStartGreen(int red, int green, int blue) {
    return green > 120 && green > red + 60 && green > blue + 40;
}

enum class Until { FirstPicture, Title };

struct Launch {
    double firstPicture = 0;  // Seconds from the start of the process.
    double title = 0;         // The first picture showing the title's Start button.
    double peakBytes = 0;     // The largest resident size.
};

// Fresh player data and the probe that notes every present (bench/probe).
class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), LARKSPIRE_GAME);
        for (const char* option : {"--data-dir", "--cache-dir"}) {
            arguments.push_back(option);
            arguments.push_back(folder_.path().string());
        }
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text(*variable);
            if (!text.starts_with("LD_PRELOAD=") && !text.starts_with("ASAN_OPTIONS=")) {
                environment.emplace_back(text);
            }
        }
        const char* asan = std::getenv("ASAN_OPTIONS");
        // The sanitizer build wants its runtime first, and the probe comes before it.
        environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                              ":verify_asan_link_order=0");
        environment.push_back("LD_PRELOAD=" LARKSPIRE_PRESENT_PROBE);
        environment.push_back("LARKSPIRE_PRESENTS=" + presents().string());
        environment.push_back(std::string("LARKSPIRE_PRESENTS_PIXEL=") + kStartButton);

        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        started_ = Clock::now();
        spawned_ = posix_spawn(&child_, LARKSPIRE_GAME, &quiet, nullptr, Pointers(arguments).data(),
                               Pointers(environment).data()) == 0;
        posix_spawn_file_actions_destroy(&quiet);
    }

    ~GameProcess() {
        if (!spawned_) return;
        kill(child_, SIGKILL);
        Wait();
    }

    // Runs until the picture is seen, then ends the game as Ctrl+C would.
    std::optional<Launch> Watch(Until until) {
        Launch launch;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        bool seen = false;
        while (spawned_ && !seen && Clock::now() < deadline) {
            std::ifstream file(presents());
            for (std::string line; std::getline(file, line);) {
                long long shown = 0;
                int red = 0, green = 0, blue = 0;
                std::istringstream(line) >> shown >> red >> green >> blue;
                const double seconds =
                    std::chrono::duration<double>(std::chrono::nanoseconds(shown) -
                                                  started_.time_since_epoch())
                        .count();
                if (launch.firstPicture == 0) launch.firstPicture = seconds;
                if (until == Until::FirstPicture || IsStartGreen(red, green, blue)) {
                    launch.title = seconds;
                    seen = true;
                    break;
                }
            }
            if (seen) break;
            if (waitpid(child_, nullptr, WNOHANG) == child_) spawned_ = false;  // Ended early.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!seen || !spawned_) return std::nullopt;
        kill(child_, SIGTERM);
        const auto peak = Wait();
        if (!peak) return std::nullopt;
        launch.peakBytes = *peak;
        return launch;
    }

    // Waits for the game to end: its largest resident size, or nothing when it failed.
    std::optional<double> Wait() {
        int status = 0;
        rusage usage{};
        if (!spawned_ || wait4(child_, &status, 0, &usage) != child_) return std::nullopt;
        spawned_ = false;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return static_cast<double>(usage.ru_maxrss) * 1024;
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (std::string& text : texts) pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }
    std::filesystem::path presents() const { return folder_.path() / "presents.txt"; }

    TempFolder folder_;
    Clock::time_point started_;
    pid_t child_ = 0;
    bool spawned_ = false;
};

// From the start of the process to a picture in its window. The first picture is the empty
// first frame; the title, with its Start button, is where the player first has something to do
// (the lobby comes after a tap on Start).
void LaunchInWindow(benchmark::State& state, Until until) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("No display");
    double firstPictures = 0;
    double peak = 0;
    for (auto _ : state) {
        const auto launch = GameProcess({}).Watch(until);
        if (!launch) return state.SkipWithError("The game failed, or showed no title");
        state.SetIterationTime(launch->title);
        firstPictures += launch->firstPicture;
        peak = std::max(peak, launch->peakBytes);
    }
    state.counters["first_picture_ms"] =
        benchmark::Counter(firstPictures * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = peak / 1e6;
}
BENCHMARK_CAPTURE(LaunchInWindow, ToFirstPicture, Until::FirstPicture)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(LaunchInWindow, ToTitle, Until::Title)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// What a level played in a window for five seconds takes of memory at most.
void LevelInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("No display");
    double peak = 0;
    for (auto _ : state) {
        const auto played = GameProcess({"--level", "1", "--frames", "300", "--fps", "0"}).Wait();
        if (!played) return state.SkipWithError("The game failed");
        peak = std::max(peak, *played);
    }
    state.counters["peak_MB"] = peak / 1e6;
}
BENCHMARK(LevelInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace lark::test
