#include <benchmark/benchmark.h>

#include <cstdint>

#include "devtools/autoplay/AutoPlayGame.h"

namespace lark::devtools {
namespace {

// Whole games of shipped level 5 by the automatic player, as `larkspire --autoplay 5` plays them:
// a fresh runtime and folders each, the player's data, the start slide, every turn, the finale and
// the popups. Its figures mean something only in the tools preset.
void AutoPlayShippedLevel(benchmark::State& state) {
    std::uint64_t seed = 1;
    double plays = 0;
    double turns = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        const AutoPlayOutcome outcome =
            PlayAutoGame({.level = 5, .seed = seed++, .assets = LARKSPIRE_ASSETS_DIR});
        if (outcome.result == "error") {
            state.SkipWithError("A game ended in an error");
            break;
        }
        ++plays;
        turns += outcome.turns;
        gameSeconds += outcome.gameSeconds;
    }
    state.counters["plays"] = {plays, benchmark::Counter::kIsRate};
    state.counters["turns"] = {turns, benchmark::Counter::kIsRate};
    state.counters["game_seconds"] = {gameSeconds, benchmark::Counter::kIsRate};
}
BENCHMARK(AutoPlayShippedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lark::devtools
