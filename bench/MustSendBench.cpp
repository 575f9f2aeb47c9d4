#include <benchmark/benchmark.h>

#include "net/NetworkCore.h"
#include "net/records/Requests.h"
#include "runtime/core/Runtime.h"

namespace {

// Every change rewrites the whole queue, which grows with each level played offline.
void WriteMustSendQueue(benchmark::State& state) {
    rt::Runtime runtime;
    lark::NetworkCore core;
    for (int level = 1; level <= state.range(); ++level) {
        const auto request = std::make_shared<lark::Net_LevelStartCount>();
        request->gid = level;
        request->messageIdx = core.MustSendMessageIdx();
        core.EnqueueFailedMessage(request);
    }
    for (auto _ : state) {
        std::vector<std::string> types;
        benchmark::DoNotOptimize(core.GetUnsentQueueData(types));
    }
}
BENCHMARK(WriteMustSendQueue)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
