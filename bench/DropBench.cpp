/*
 * Times the drop logic on one fixed board, once with the drop held and once with the whole board
 * refilling. Both benchmarks build a runtime first and then a BoardBench, which drives the steps.
 */
#include <benchmark/benchmark.h>

#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "runtime/core/Runtime.h"
#include "tests/support/BoardBench.h"

namespace lark::test {
namespace {

// Ten rows of nine marks. It is a raw string, so the line breaks and the indentation are part of
// the text.
constexpr char kBoard[] = R"(v v v v  v v  v v v
                             ? ? ? ?  ? ?  ? ? ?
                             ? ? ? ?  ? ?  ? ? ?
                             ? ? # ?  ? ?  # ? ?
                             ? ? ? ?  | ?  ? ? ?
                             ? ? ? ?  | ?  ? ? ?
                             ? ? ? #  ? #  ? ? ?
                             ? ? ? ?  ? ?  ? ? ?
                             ? ? ? ?  ? ?  ? ? ?
                             ? ? ? ?  ? ?  ? ? ?)";

rt::RuntimeConfig WithShippedAssets() {
    return {.folders = {.readOnly = LARKSPIRE_ASSETS_DIR}};
}

// What every step costs while an effect holds the turn and nothing moves.
void DropStepAtRest(benchmark::State& state) {
    rt::Runtime runtime(WithShippedAssets());
    const BoardBench bench(kBoard, {.watch = false});
    // The lock goes in before the drop starts and stays for the whole loop, so the timed steps
    // find the drop held.
    DropController::Instance()->AddDropLockObject(GameManager::Instance());
    bench.StartDrop();
    for (auto _ : state) bench.Step();
}
BENCHMARK(DropStepAtRest);

// The worst case: the whole board goes at once, and refills through slides and pipes.
void RefillEmptyBoard(benchmark::State& state) {
    rt::Runtime runtime(WithShippedAssets());
    const BoardBench bench(kBoard, {.watch = false});
    double steps = 0;
    for (auto _ : state) {
        // Emptying the slots is timed along with the refill. Settle returns the steps it took,
        // which add up over the rounds.
        for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) slot->DestroyBlock();
        steps += bench.Settle();
    }
    // kIsRate divides the total by the time taken, so the figure is steps per second.
    state.counters["steps"] = {steps, benchmark::Counter::kIsRate};
}
BENCHMARK(RefillEmptyBoard);

}  // namespace
}  // namespace lark::test
