#include <benchmark/benchmark.h>

#include <cstdint>

#include "runtime/core/Runtime.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Replay.h"
#include "tests/support/TempFolder.h"

namespace lark::test {
namespace {

// A whole recorded level, headless, from the building of its scene to its last turn. Each run
// starts from empty save folders: the requests that a level queues for a server that never
// answers would otherwise pile up, and every later start would read them all again.
void PlayRecordedLevel(benchmark::State& state) {
    const Replay replay = Replay::Load("rockets");
    double turns = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        const TempFolder folder;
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

// A board laid with specials of every kind, played with random swaps. It drops the five colours
// of the recorded level, so that the two differ in the specials they start with and not in how
// often plain drops cascade (four colours cascade far more). Few specials drop: with many, one
// turn can cascade for thousands of frames, and the figure would measure that turn.
LevelData SpecialsLevel() {
    LevelData level = LevelFromPicture(R"(
        v     v     v     v     v     v     v     v     v
        R0_b1 T_b2  B_b3  UFO   R1_b4 T_b1  B_b2  ?     R0_b3
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        B_b4  UFO   R1_b2 T_b3  ?     UFO   R0_b3 T_b1  ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        T_b4  R0_b2 ?     B_b1  UFO   ?     T_b3  ?     B_b2
        ?     ?     ?     ?     ?     ?     ?     ?     ?
        R1_b3 ?     B_b4  ?     T_b1  R0_b4 ?     UFO   ?
        ?     ?     ?     ?     ?     ?     ?     ?     ?)");
    SetDropRates(level, "b1_20/b3_20/b4_20/b5_20/b6_20/Rr_b1_1/T_b3_1/B_b4_1");
    return level;
}

// About as many as the recorded level has, so that building the scene weighs the same.
constexpr int kTurns = 16;

void PlaySpecialsBoard(benchmark::State& state) {
    const LevelData level = SpecialsLevel();
    double turns = 0;
    double gameSeconds = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const TempFolder folder;
        rt::Runtime runtime(
            {.seed = seed, .folders = {folder.path(), folder.path(), LARKSPIRE_ASSETS_DIR}});
        rt::SeededRandom choice(seed++);
        LevelPlayer player(level, false);
        player.Begin();
        for (int turn = 0; turn < kTurns && !LevelPlayer::IsOver(); ++turn) {
            player.Play(LevelPlayer::RandomMove(choice));
            ++turns;
        }
        gameSeconds += runtime.clock().time();
    }
    state.counters["turns"] = {turns, benchmark::Counter::kIsRate};
    state.counters["game_seconds"] = {gameSeconds, benchmark::Counter::kIsRate};
}
BENCHMARK(PlaySpecialsBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lark::test
