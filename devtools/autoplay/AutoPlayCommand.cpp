/*
 * Plays a batch of automatic games and prints a line for each and a summary, in this process or
 * split over child processes of the same executable. RunAutoPlay first looks for the worker
 * variable: a process that has it takes its level from stdin or the store, plays its seeds and
 * prints their lines. The parent checks the level once, then plays the games itself or starts
 * workers and reads their pipes. Worker lines are matched to games by seed and printed anew, so
 * the order of the output does not depend on the number of jobs.
 */
#include "devtools/autoplay/AutoPlayCommand.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/DataManager.h"
#include "data/level/GameLevelDataContainer.h"
#include "data/level/LevelData.h"
#include "devtools/autoplay/AutoPlayGame.h"
#include "devtools/toolsserver/ToolsServerClient.h"
#include "platform/json/Json.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

extern char** environ;

namespace lark::devtools {
namespace {

// Set in the environment of a worker: "1", or "level" when the level record follows on stdin.
constexpr const char* kWorkerVariable = "LARKSPIRE_AUTOPLAY_WORKER";
// Bounds the wait for the data, so that a load that never completes ends in an error line and not
// in a hang.
constexpr int kLoadFrames = 3600;

// A game's result with the seed it ran on. The seed identifies the game between processes, since
// each worker numbers its own games from 1.
struct Line {
    std::uint64_t seed = 0;
    AutoPlayOutcome outcome;
};

// ParseLine reads this text back in the parent, so names, order and spacing must change in both.
// Worker::Read splits at the newline.
std::string GameLine(int game, const Line& line) {
    const AutoPlayOutcome& o = line.outcome;
    return rt::Format("game={0} seed={1} result={2} moves={3} score={4} stars={5}\n", game,
                      line.seed, o.result, o.moves, o.score, o.stars);
}

// A worker's line, or nothing for one of another shape.
std::optional<Line> ParseLine(const std::string& text) {
    // All six fields must convert. The width 15 leaves room for the closing zero in the 16
    // characters, and the game number is read only to be dropped. Turns and game seconds are not
    // in the line, so they stay 0 in the parent.
    Line line;
    int game = 0;
    char result[16] = {};
    if (std::sscanf(text.c_str(), "game=%d seed=%" SCNu64 " result=%15s moves=%d score=%d stars=%d",
                    &game, &line.seed, result, &line.outcome.moves, &line.outcome.score,
                    &line.outcome.stars) != 6) {
        return std::nullopt;
    }
    line.outcome.result = result;
    return line;
}

// The flush matters in a worker: stdout on a pipe is buffered in blocks, and lines still in the
// buffer would be lost if the process were killed.
void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

bool IsStored(int level) {
    const LevelList& levels = DataManager::LevelData().levelDataList;
    return std::ranges::find(levels, level, &LevelData::gid) != levels.end();
}

// The level the games play, checked once: from the tools server when one is named, which the
// games' level cache then holds, else from the shipped store. Null, with an error line, when
// there is none.
std::optional<std::shared_ptr<const LevelData>> ResolveLevel(const AutoPlayCommand& command) {
    // The process id keeps the folders of commands that run at the same time apart.
    const auto scratch = ScratchFolder() / rt::Format("larkspire-autoplay-check-{0}", getpid());
    // Two kinds of empty: no value means that there is no level to play, while a null pointer
    // inside means that the games take the level from the shipped store.
    std::optional<std::shared_ptr<const LevelData>> answer;
    {
        // The inner block ends this runtime before its folders are removed and before the games
        // make runtimes of their own.
        rt::Runtime runtime(
            {.folders = {scratch / "persistent", scratch / "cache", command.assets}});
        std::shared_ptr<const LevelData> fetched;
        if (!command.toolsServer.empty()) {
            const auto reply = FetchLevelFromToolsServer(command.toolsServer, command.level);
            if (!reply) {
                rt::LogError("Level {0} could not be fetched: {1}", command.level, reply.error());
            } else {
                fetched = *reply;
            }
        }
        if (command.toolsServer.empty() || fetched) {
            DataManager::Instance()->InitAllData();
            // The shipped data is loaded for a fetched level too, so data that cannot load fails
            // once here and not in every game.
            if (!runtime.RunUntil([] { return DataManager::Instance()->IsReady(); }, kLoadFrames)) {
                rt::LogError("The shipped data did not load");
            } else if (fetched) {
                answer = fetched;
            } else if (IsStored(command.level)) {
                answer = std::shared_ptr<const LevelData>();
            } else {
                rt::LogError("Level {0} is not stored; the store holds levels up to {1}",
                             command.level, DataManager::LevelData().MaxLevel());
            }
        }
    }
    // With an error code the removal does not throw: a leftover folder does not spoil the answer.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return answer;
}

// Plays the games one after another on consecutive seeds: with seed 5 and 3 games, games 1, 2 and
// 3 run on 5, 6 and 7.
std::vector<Line> PlayHere(const AutoPlayCommand& command,
                           const std::shared_ptr<const LevelData>& fetched, bool printAsPlayed) {
    std::vector<Line> lines;
    for (int i = 0; i < command.games; ++i) {
        Line line{command.seed + i};
        line.outcome = PlayAutoGame({command.level, line.seed, command.assets, fetched});
        if (printAsPlayed) Print(GameLine(i + 1, line));
        lines.push_back(line);
    }
    return lines;
}

// A worker: another process of this executable, playing a contiguous range of the seeds.
class Worker {
public:
    // Starts the process with a pipe on its stdin and one on its stdout, then hands it the level
    // text, which is empty for a stored level. A pipe that cannot be made throws; a failed start
    // is only logged and leaves pid_ at -1, from which Finish reports the games as errors.
    Worker(const AutoPlayCommand& command, std::uint64_t firstSeed, int games,
           const std::string& level)
        : firstSeed_(firstSeed), games_(games) {
        int out[2];
        int in[2];
        if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error(std::strerror(errno));
        // The job count and the tools server are not passed on: a worker plays in its own process
        // and gets a fetched level through stdin, so all games share one fetch.
        const std::vector<std::string> arguments = {
            "larkspire",
            "--autoplay",
            std::to_string(command.level),
            "--games",
            std::to_string(games),
            "--seed",
            std::to_string(firstSeed),
            "--assets-dir",
            command.assets.string(),
        };
        std::vector<char*> argv;
        // These pointers lead into the strings of `arguments`, which must stay unchanged until the
        // process is started. The same holds for `envp` and `environment`.
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            if (!std::string_view(*entry).starts_with(kWorkerVariable))
                environment.emplace_back(*entry);
        }
        environment.push_back(
            rt::Format("{0}={1}", kWorkerVariable, level.empty() ? "1" : "level"));
        std::vector<char*> envp;
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The child keeps only its stdin and stdout. If it still held in[1], it would be a writer
        // of its own stdin and would wait forever for its end.
        for (const int end : {in[0], in[1], out[0], out[1]}) {
            posix_spawn_file_actions_addclose(&actions, end);
        }
        const int spawned =
            posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops the child's ends. With out[1] open here, reading the output would never
        // come to an end.
        close(in[0]);
        close(out[1]);
        output_ = out[0];
        if (spawned != 0) {
            close(in[1]);
            pid_ = -1;
            rt::LogError("A worker could not be started: {0}", std::strerror(spawned));
            return;
        }
        // The record is small, and the worker reads it before anything else.
        for (std::size_t sent = 0; sent < level.size();) {
            // A write may take only part of the text, so the loop goes on from what was sent.
            const ssize_t wrote = write(in[1], level.data() + sent, level.size() - sent);
            if (wrote <= 0) break;
            sent += static_cast<std::size_t>(wrote);
        }
        // Closing the pipe is the end mark that the read loop in WorkerLevel waits for.
        close(in[1]);
    }
    // Closes only the pipe; the process is waited for in Finish.
    ~Worker() {
        if (output_ >= 0) close(output_);
    }
    // A copy would close the same descriptor a second time.
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    int output() const { return output_; }

    // Takes what the worker wrote; false at its end.
    bool Read() {
        char buffer[4096];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        // An interrupted read is not the end: the pipe stays open for the next round of poll.
        if (got < 0 && errno == EINTR) return true;
        if (got <= 0) {
            close(output_);
            // The -1 takes the worker out of the poll loop and keeps the destructor from closing
            // the descriptor again.
            output_ = -1;
            return false;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
        // A read can stop inside a line or bring several. Whole lines are taken off the front, and
        // a rest such as "game=2 se" waits in pending_ for the next read.
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            const std::string text = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            const std::optional<Line> line = ParseLine(text);
            // Only seeds of this worker's range count: with first seed 4 and 3 games, 4 to 6.
            if (line && line->seed >= firstSeed_ && line->seed < firstSeed_ + games_) {
                lines_[line->seed] = *line;
            } else {
                rt::LogError("A worker wrote a line of another shape: {0}", text);
            }
        }
        return true;
    }

    // The worker's games in seed order, once it has ended: a game it did not report is an error.
    std::vector<Line> Finish() {
        std::string death;
        if (pid_ > 0) {
            int status = 0;
            // A signal to the parent can interrupt the wait, which then starts again.
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFSIGNALED(status)) {
                // Status 1 is no death: a worker ends with it after a game with the result
                // "error", whose line it has already written.
                death = rt::Format("was killed by signal {0}", WTERMSIG(status));
            } else if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
                death = rt::Format("ended with status {0}", WEXITSTATUS(status));
            }
        } else {
            death = "never started";
        }
        std::vector<Line> lines;
        int missing = 0;
        // Walks the range and not the received lines, so the answer has exactly games_ entries,
        // with an "error" wherever a line is missing.
        for (int i = 0; i < games_; ++i) {
            const std::uint64_t seed = firstSeed_ + i;
            const auto found = lines_.find(seed);
            if (found != lines_.end()) {
                lines.push_back(found->second);
            } else {
                ++missing;
                lines.push_back({seed, {.result = "error"}});
            }
        }
        if (!death.empty() || missing > 0) {
            rt::LogError("The worker for seeds {0} to {1} {2}; {3} of its games have no result",
                         firstSeed_, firstSeed_ + games_ - 1, death.empty() ? "ended" : death,
                         missing);
        }
        return lines;
    }

private:
    std::uint64_t firstSeed_;
    int games_;
    pid_t pid_ = -1;
    // Negative once the output has been read to its end.
    int output_ = -1;
    std::string pending_;
    std::map<std::uint64_t, Line> lines_;
};

std::vector<Line> PlayInWorkers(const AutoPlayCommand& command,
                                const std::shared_ptr<const LevelData>& fetched) {
    const std::string level = fetched ? platform::json::Write(*fetched) : std::string();
    // No more workers than games, so none is started with nothing to play.
    const int jobs = std::min(command.jobs, command.games);
    std::vector<std::unique_ptr<Worker>> workers;
    std::uint64_t next = command.seed;
    for (int k = 0; k < jobs; ++k) {
        // The remainder goes to the first workers, one game each: 10 games in 4 jobs make 3, 3, 2
        // and 2, which from seed 1 start at 1, 4, 7 and 9.
        const int games = command.games / jobs + (k < command.games % jobs ? 1 : 0);
        workers.push_back(std::make_unique<Worker>(command, next, games, level));
        next += games;
    }
    // All output is read before any worker is waited for. A worker whose pipe is full blocks in
    // its write, so waiting for its exit first could hang both sides.
    for (;;) {
        std::vector<pollfd> open;
        std::vector<Worker*> owners;
        for (const auto& worker : workers) {
            if (worker->output() < 0) continue;
            open.push_back({worker->output(), POLLIN, 0});
            owners.push_back(worker.get());
        }
        if (open.empty()) break;
        // After an interrupted poll the revents are still the zeros set above, so the loop below
        // reads nothing and the round starts again.
        if (poll(open.data(), open.size(), -1) < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < open.size(); ++i) {
            // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and Read
            // has to run to see the end. One read per event does not block.
            if (open[i].revents != 0) owners[i]->Read();
        }
    }
    std::vector<Line> lines;
    // The workers hold contiguous ranges in rising order, so joining their lines gives seed order.
    for (const auto& worker : workers) {
        std::vector<Line> own = worker->Finish();
        lines.insert(lines.end(), own.begin(), own.end());
    }
    return lines;
}

// What a worker was handed: the fetched level on stdin, or nothing.
std::optional<std::shared_ptr<const LevelData>> WorkerLevel(std::string_view mode) {
    // As in ResolveLevel, a null pointer stands for the stored level, and no value for a record
    // that cannot be read.
    if (mode != "level") return std::shared_ptr<const LevelData>();
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    auto level = platform::json::Read<LevelData>(text);
    if (!level) {
        rt::LogError("The worker's level record cannot be read: {0}", level.error());
        return std::nullopt;
    }
    return std::make_shared<const LevelData>(std::move(*level));
}

}  // namespace

int RunAutoPlay(const AutoPlayCommand& command) {
    // Comes before the level check: a worker was handed its level, and must not start workers of
    // its own.
    if (const char* mode = std::getenv(kWorkerVariable)) {
        const auto level = WorkerLevel(mode);
        if (!level) return EXIT_FAILURE;
        const std::vector<Line> lines = PlayHere(command, *level, true);
        const bool failed = std::ranges::any_of(
            lines, [](const Line& line) { return line.outcome.result == "error"; });
        return failed ? EXIT_FAILURE : EXIT_SUCCESS;
    }

    const auto level = ResolveLevel(command);
    if (!level) return EXIT_FAILURE;
    // A single job or a single game gains nothing from another process.
    const bool here = command.jobs <= 1 || command.games <= 1;
    const std::vector<Line> lines =
        here ? PlayHere(command, *level, true) : PlayInWorkers(command, *level);
    int wins = 0;
    bool failed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Games played here were printed as they ended. Workers' games get their number in the
        // whole batch now.
        if (!here) Print(GameLine(static_cast<int>(i) + 1, lines[i]));
        wins += lines[i].outcome.result == "win";
        failed = failed || lines[i].outcome.result == "error";
    }
    char rate[32];
    // An "error" or "stuck" game counts as played but not as won: 83 wins in 100 games give 0.830.
    std::snprintf(rate, sizeof rate, "%.3f", static_cast<double>(wins) / command.games);
    Print(rt::Format("summary level={0} games={1} wins={2} win_rate={3}\n", command.level,
                     command.games, wins, rate));
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace lark::devtools
