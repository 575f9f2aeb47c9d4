#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A pixel of the level's moves panel, at the top left, and its slate blue: the level shows.
constexpr const char* kMovesPanel = "20,70";
bool IsMovesPanel(int red, int green, int blue) {
    return std::abs(red - 56) < 8 && std::abs(green - 66) < 8 && std::abs(blue - 115) < 8;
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
    explicit GameProcess(std::vector<std::string> arguments, const char* pixel = kStartButton) {
        StoreAnAdultsAge();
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
        environment.push_back(std::string("LARKSPIRE_PRESENTS_PIXEL=") + pixel);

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
        const auto seen = WaitForPicture([&](double seconds, int red, int green, int blue) {
            if (launch.firstPicture == 0) launch.firstPicture = seconds;
            return until == Until::FirstPicture || IsStartGreen(red, green, blue);
        });
        if (!seen) return std::nullopt;
        launch.title = *seen;
        const auto peak = End();
        if (!peak) return std::nullopt;
        launch.peakBytes = *peak;
        return launch;
    }

    // Seconds from the start of the process to the first picture whose pixel `wanted(seconds,
    // red, green, blue)` takes; nothing when the game ends or 20 seconds pass first.
    template <class Wanted>
    std::optional<double> WaitForPicture(const Wanted& wanted) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (spawned_ && Clock::now() < deadline) {
            std::ifstream file(presents());
            for (std::string line; std::getline(file, line);) {
                long long shown = 0;
                int red = 0, green = 0, blue = 0;
                std::istringstream(line) >> shown >> red >> green >> blue;
                const double seconds =
                    std::chrono::duration<double>(std::chrono::nanoseconds(shown) -
                                                  started_.time_since_epoch())
                        .count();
                if (wanted(seconds, red, green, blue)) return seconds;
            }
            if (waitpid(child_, nullptr, WNOHANG) == child_) spawned_ = false;  // Ended early.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    // The processor time the game has taken so far, in seconds.
    std::optional<double> ProcessorSeconds() const {
        std::ifstream file("/proc/" + std::to_string(child_) + "/stat");
        std::string line;
        if (!spawned_ || !std::getline(file, line) || line.rfind(')') == std::string::npos) {
            return std::nullopt;
        }
        // The fields after the name, which may hold spaces: utime and stime are the 12th and 13th.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int k = 0; k < 11; ++k) fields >> field;
        long long user = 0, system = 0;
        if (!(fields >> user >> system)) return std::nullopt;
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // Ends the game as Ctrl+C would: its largest resident size, or nothing when it failed.
    std::optional<double> End() {
        if (!spawned_) return std::nullopt;
        kill(child_, SIGTERM);
        return Wait();
    }

    // Waits for the game to end: its largest resident size, or nothing when it failed.
    std::optional<double> Wait() {
        int status = 0;
        rusage usage{};
        if (!spawned_ || wait4(child_, &status, 0, &usage) != child_) return std::nullopt;
        spawned_ = false;
        processorSeconds_ = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return static_cast<double>(usage.ru_maxrss) * 1024;
    }

    // All the processor time the game took, once it has ended.
    double processorSeconds() const { return processorSeconds_; }

private:
    // The age gate would otherwise stand over the title's Start button on a first start.
    void StoreAnAdultsAge() const {
        using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
        const long long ticks =
            621'355'968'000'000'000LL +
            std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
        std::ofstream(folder_.path() / "preferences.json")
            << R"({"GFPAgeGrade": 30, "GFPAgeGradeRegDate": ")"
            << static_cast<long long>(static_cast<unsigned long long>(ticks) | (1ULL << 63))
            << "\"}";
    }
    static double Seconds(const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    }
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
    double processorSeconds_ = 0;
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

// A level in a window: the time from the launch until it shows, then what five seconds of it,
// at the game's own frame rate, take of memory at most and of the processor.
void LevelInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("No display");
    constexpr auto kPlayed = std::chrono::seconds(5);
    double peak = 0;
    double processor = 0;
    for (auto _ : state) {
        GameProcess game({"--level", "1"}, kMovesPanel);
        const auto shown = game.WaitForPicture(
            [](double, int red, int green, int blue) { return IsMovesPanel(red, green, blue); });
        const auto before = game.ProcessorSeconds();
        if (!shown || !before) return state.SkipWithError("The game failed, or showed no level");
        std::this_thread::sleep_for(kPlayed);
        const auto played = game.End();
        if (!played) return state.SkipWithError("The game failed");
        state.SetIterationTime(*shown);
        peak = std::max(peak, *played);
        processor += game.processorSeconds() - *before;
    }
    state.counters["peak_MB"] = peak / 1e6;
    // Of one processor, while the level plays; the quit is in it too.
    state.counters["level_cpu_percent"] =
        benchmark::Counter(processor * 100 / std::chrono::duration<double>(kPlayed).count(),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(LevelInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace lark::test
