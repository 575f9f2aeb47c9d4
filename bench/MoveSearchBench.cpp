/*
 * Compares two ways of telling whether a swap is a move, MoveSearch and BruteForceMoves, on the
 * same board and with the same questions. One iteration asks about the whole board. The MoveSearch
 * benchmark is built only where its header exists; the brute force one does not depend on it.
 */
#include <benchmark/benchmark.h>

#include "runtime/core/Runtime.h"
#include "tests/support/BoardBench.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/BruteForceMoves.h"
#if __has_include("board/flow/MoveSearch.h")
#include "board/flow/MoveSearch.h"
#endif

namespace lark::test {
namespace {

// Every swap of a 9x9 board of plain colours, each asked on its own.
template <class Ask>
void AskEverySwap(benchmark::State& state, const Ask& ask) {
    const rt::Runtime runtime({.folders = {.readOnly = LARKSPIRE_ASSETS_DIR}});
    const BoardBench bench(kWholeBoardOfColours, {.watch = false});
    int moves = 0;
    for (auto _ : state) moves += ask();
    benchmark::DoNotOptimize(moves);
}

// Asks each cell about its neighbours at col + 1 and row + 1 only, so no pair comes twice. On 9x9
// cells that makes 162 questions, 18 of them reaching past the last column or row.
int CountWith(const auto& isMove) {
    int moves = 0;
    for (int col = 0; col < GameDefine::MAX_COL; ++col) {
        for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
            moves += isMove(Coordi{col, row}, Coordi{col + 1, row});
            moves += isMove(Coordi{col, row}, Coordi{col, row + 1});
        }
    }
    return moves;
}

#if __has_include("board/flow/MoveSearch.h")
void EverySwapByMoveSearch(benchmark::State& state) {
    AskEverySwap(state, [] {
        // Built anew in every iteration, so its construction is part of the time.
        const MoveSearch search;
        return CountWith([&](Coordi a, Coordi b) { return search.IsMove(a, b); });
    });
}
BENCHMARK(EverySwapByMoveSearch)->Unit(benchmark::kMicrosecond);
#endif

void EverySwapByBruteForce(benchmark::State& state) {
    AskEverySwap(state, [] {
        BruteForceMoves search;
        return CountWith([&](Coordi a, Coordi b) { return search.IsMove(a, b); });
    });
}
BENCHMARK(EverySwapByBruteForce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lark::test
