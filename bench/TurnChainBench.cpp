#include <benchmark/benchmark.h>

#include "runtime/core/Runtime.h"
#include "tests/support/Replay.h"
#include "tests/support/TempFolder.h"

namespace lark::test {
namespace {

// A whole recorded level, headless, from the building of its scene to its last turn.
void PlayRecordedLevel(benchmark::State& state) {
    const Replay replay = Replay::Load("rockets");
    const TempFolder folder;
    double turns = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        rt::Runtime runtime({.folders = {folder.path(), folder.path(), LARKSPIRE_ASSETS_DIR}});
        if (replay.Play(false).score != replay.outcome.score) {
            state.SkipWithError("The replay no longer ends as recorded");
            break;
        }
        turns += static_cast<double>(replay.swaps.size());
        gameSeconds += runtime.clock().time();
    }
    state.counters["turns"] = {turns, benchmark::Counter::kIsRate};
    state.counters["game_seconds"] = {gameSeconds, benchmark::Counter::kIsRate};
}
BENCHMARK(PlayRecordedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lark::test
