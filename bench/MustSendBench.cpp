#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "net/NetworkClient.h"
#include "net/records/Requests.h"
#include "runtime/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace {

using lark::NetEventPtr;

// The figure that counts is of the release build; the sanitizers' build only shows they still run.
#ifdef NDEBUG
constexpr int kLongQueue = 10000;
constexpr int kHugeQueue = 100000;
#else
constexpr int kLongQueue = 1000;
constexpr int kHugeQueue = 2000;
#endif

NetEventPtr LevelEnd(int number) {
    const auto request = std::make_shared<lark::Net_LevelEnd>();
    request->gid = number % 100 + 1;
    request->remain_items = {1, 2, 3};
    request->vl_uid = "0123456789abcdef0123456789abcdef";
    request->messageIdx = number;
    request->IfNeedSetAsMustSend();
    return request;
}

// A runtime on folders of its own: a request reads the device id, which is kept in a file.
struct BenchRuntime {
    lark::test::TempFolder folder;
    rt::Runtime runtime{{.folders = {folder.path() / "persistent", folder.path() / "cache", {}}}};
};

// Parks that many requests in the queue files of the current runtime's game.
void Park(int parked) {
    lark::RequestMap requests;
    for (int i = 1; i <= parked; ++i) requests.emplace(15234 + i, LevelEnd(15234 + i));
    std::vector<std::string> types;
    const std::string requestText = lark::MustSendQueueData::GetJSonString(requests, types);
    lark::TestJSon typeList{std::move(types)};
    lark::NetworkClient& client = *lark::NetworkClient::Instance();
    std::string oldest;
    client.networkCore().InitMustSendQueueData(requestText, platform::json::Write(typeList),
                                               oldest);
    client.SaveUnsentMessagesToFile();
}

// A game whose queue files hold that many parked requests, and no server.
struct OfflineGame : BenchRuntime {
    explicit OfflineGame(int parked) { Park(parked); }
};

// The text of the whole queue, which a save writes: it grows with each level played offline.
void WriteMustSendQueue(benchmark::State& state) {
    const BenchRuntime runtime;
    lark::NetworkCore core;
    for (int i = 1; i <= state.range(); ++i) core.EnqueueFailedMessage(LevelEnd(15234 + i));
    for (auto _ : state) {
        std::vector<std::string> types;
        benchmark::DoNotOptimize(core.GetUnsentQueueData(types));
    }
}
BENCHMARK(WriteMustSendQueue)->Arg(1000)->Arg(kLongQueue)->Unit(benchmark::kMicrosecond);

// A new must-send request with that many waiting: numbered, kept on disk (one synced journal
// entry) and queued. What the frame loop pays for every request.
void KeepMustSendRequest(benchmark::State& state) {
    OfflineGame game(static_cast<int>(state.range()));
    lark::NetworkCore& core = lark::NetworkClient::Instance()->networkCore();
    for (auto _ : state) core.EnqueueNetworkMessage(LevelEnd(0));
}
BENCHMARK(KeepMustSendRequest)->Arg(kLongQueue)->Unit(benchmark::kMicrosecond);

// The whole queue written afresh, as when the game loses the focus or the journal is full.
void SaveWholeMustSendQueue(benchmark::State& state) {
    OfflineGame game(static_cast<int>(state.range()));
    for (auto _ : state) lark::NetworkClient::Instance()->SaveUnsentMessagesToFile();
}
BENCHMARK(SaveWholeMustSendQueue)->Arg(kLongQueue)->Unit(benchmark::kMillisecond);

// The queue files' texts read into requests, which is most of a start with a long queue.
void ReadParkedQueue(benchmark::State& state) {
    const BenchRuntime runtime;
    lark::RequestMap requests;
    for (int i = 1; i <= state.range(); ++i) requests.emplace(15234 + i, LevelEnd(15234 + i));
    lark::TestJSon types;
    const std::string requestText =
        lark::MustSendQueueData::GetJSonString(requests, types.eventList);
    const std::string typeText = platform::json::Write(types);
    for (auto _ : state) {
        lark::RequestMap read;
        benchmark::DoNotOptimize(lark::MustSendQueueData::Read(requestText, typeText, read));
    }
}
BENCHMARK(ReadParkedQueue)->Arg(kLongQueue)->Unit(benchmark::kMillisecond);

// A figure of /proc/self/status in MB ("VmHWM", the peak resident size, or "VmRSS"); 0 where
// there is none.
double MemoryMb(const std::string& figure) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(figure + ":")) return std::stod(line.substr(figure.size() + 1)) / 1024;
    }
    return 0;
}

// Starts the peak resident size afresh from the present one, less what the allocator keeps freed:
// a start would reuse it unseen.
void ResetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A start of the game and its quit, with that many requests parked by an earlier run: the queue
// files are read once, and an unchanged queue is not written again.
void StartAndQuitWithParked(benchmark::State& state) {
    const lark::test::TempFolder folder;
    const rt::RuntimeConfig config{
        .folders = {folder.path() / "persistent", folder.path() / "cache", {}}};
    {
        rt::Runtime runtime(config);
        Park(static_cast<int>(state.range()));
        runtime.Quit();
    }
    double peakMb = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const double before = MemoryMb("VmRSS");
        rt::Runtime runtime(config);
        benchmark::DoNotOptimize(
            lark::NetworkClient::Instance()->networkCore().GetFailedMsgQSize());
        runtime.Quit();
        peakMb = std::max(peakMb, MemoryMb("VmHWM") - before);
    }
    // How much more memory than before the start the run held at most.
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(StartAndQuitWithParked)
    ->Arg(0)
    ->Arg(kLongQueue)
    ->Arg(kHugeQueue)
    ->Unit(benchmark::kMillisecond);

}  // namespace
