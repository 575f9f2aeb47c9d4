/*
 * Times one call of RunFrame, first on a bare runtime, then with a tween and a repeating timer on
 * each of 1,000 objects.
 */
#include <benchmark/benchmark.h>

#include "runtime/core/Runtime.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"

namespace {

void EmptyFrame(benchmark::State& state) {
    rt::Runtime runtime;
    for (auto _ : state) runtime.RunFrame();
}
BENCHMARK(EmptyFrame);

void FrameWithTweensAndTimers(benchmark::State& state) {
    rt::Runtime runtime;
    int ticks = 0;
    for (int i = 0; i < state.range(); ++i) {
        rt::GameObject& object = rt::GameObject::Create("Mover");
        // Looping forever keeps the tweens at work however many frames the benchmark runs.
        rt::tween::Move(object, {1, 2, 0}, 1).SetLoops(rt::Tween::kForever);
        rt::Every(&object, 0.1f, [&ticks] { ++ticks; });
    }
    for (auto _ : state) runtime.RunFrame();
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(FrameWithTweensAndTimers)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
