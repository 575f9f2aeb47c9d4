#include <benchmark/benchmark.h>

#include "runtime/core/Error.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

// The crash log listens to every line; its file work is left out here.
struct Listening {
    Listening() { rt::LogStream().Add(listener); }
    ~Listening() { rt::LogStream().Remove(listener); }
    const rt::Delegate<const rt::LogEntry&> listener{
        nullptr,
        [](const rt::LogEntry& entry) { benchmark::DoNotOptimize(entry.stackTrace.data()); }};
};

// A content error, such as a kind that is not built yet: it needs no stack trace.
void ErrorLine(benchmark::State& state) {
    const Listening listening;
    for (auto _ : state) rt::LogError("{0} is not built yet", "UFO");
}
BENCHMARK(ErrorLine);

// Thrown and caught by the code that knows what to do about it, never reported.
void ErrorThrownAndHandled(benchmark::State& state) {
    for (auto _ : state) {
        try {
            throw rt::Error("the level record is damaged");
        } catch (const rt::Error& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(ErrorThrownAndHandled);

// Ends a frame callback: reported with the trace of where it was thrown.
void ErrorEndingACallback(benchmark::State& state) {
    const Listening listening;
    for (auto _ : state) rt::Guarded([] { throw rt::Error("use of an object that is missing"); });
}
BENCHMARK(ErrorEndingACallback);

}  // namespace
}  // namespace lark
