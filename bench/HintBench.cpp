/*
 * Times HintController::Check on a level that has been begun but in which no swap is played. Setup
 * stays outside the timed loop, so an iteration holds the search and the counting of what it
 * found.
 */
#include <benchmark/benchmark.h>

#include "board/flow/GameManager.h"
#include "board/input/HintController.h"
#include "runtime/core/Runtime.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/TempFolder.h"

namespace lark::test {
namespace {

// One idle hint's search over the full board of a shipped level, once the player may move.
void SearchForAHint(benchmark::State& state) {
    const TempFolder folder;
    rt::Runtime runtime({.folders = {folder.path(), folder.path(), LARKSPIRE_ASSETS_DIR}});
    const std::vector<LevelData> levels = ShippedLevels();
    // The argument is an index into the shipped levels, so 0 and 9 take the first and the tenth.
    LevelPlayer player(levels.at(static_cast<std::size_t>(state.range(0))), false);
    player.Begin();
    HintController& hint = *GameManager::Instance()->getController<HintController>();
    std::size_t found = 0;
    for (auto _ : state) {
        const auto& ranks = hint.Check();
        for (const auto& rank : ranks) found += rank.size();
        benchmark::DoNotOptimize(found);
    }
    // Averages over the searches: 300 found in 100 iterations gives 30.
    state.counters["candidates"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(SearchForAHint)->Arg(0)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lark::test
