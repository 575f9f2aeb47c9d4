/*
 * Times writing the level store as JSON, reading it back, and parsing the layout of one level.
 * Each benchmark starts a runtime on the shipped assets and fills the store through FullStore
 * before its timed loop, so the set-up is not measured.
 */
#include <benchmark/benchmark.h>

#include "data/DataManager.h"
#include "data/level/LevelLayout.h"
#include "runtime/core/Runtime.h"

namespace lark {
namespace {

rt::RuntimeConfig WithShippedFiles() {
    return {.folders = {.persistent = "/nonexistent", .readOnly = LARKSPIRE_ASSETS_DIR}};
}

// As many levels as the store holds at most, made of the shipped ones.
GameLevelDataContainer& FullStore() {
    DataManager::Instance()->InitAllData();
    LevelList& levels = DataManager::LevelData().levelDataList;
    // The source index runs on into the copies: with 3 shipped levels, i = 3 copies the first
    // copy. The store needs at least one level to start from.
    for (std::size_t i = 0; levels.size() < LevelDataUpdater::MaxLevelCountAtOnce; ++i) {
        levels.push_back(std::make_shared<LevelData>(*levels[i]));
        // Taken after the push, so a fourth level gets gid 4. The level was copied, not shared, so
        // its source keeps its own gid.
        levels.back()->gid = static_cast<int>(levels.size());
    }
    return DataManager::LevelData();
}

void WriteLevelStore(benchmark::State& state) {
    rt::Runtime runtime(WithShippedFiles());
    const GameLevelDataContainer& store = FullStore();
    for (auto _ : state) benchmark::DoNotOptimize(platform::json::Write(store));
}
BENCHMARK(WriteLevelStore)->Unit(benchmark::kMillisecond);

void ReadLevelStore(benchmark::State& state) {
    rt::Runtime runtime(WithShippedFiles());
    GameLevelDataContainer& store = FullStore();
    const std::string text = platform::json::Write(store);
    // Reads into the same store the text was written from.
    for (auto _ : state) benchmark::DoNotOptimize(platform::json::ReadInto(text, store));
}
BENCHMARK(ReadLevelStore)->Unit(benchmark::kMillisecond);

void ParseLevelLayout(benchmark::State& state) {
    rt::Runtime runtime(WithShippedFiles());
    const LevelData& level = *FullStore().GetLevelData(20);
    for (auto _ : state) benchmark::DoNotOptimize(LevelLayout::Parse(level));
}
BENCHMARK(ParseLevelLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lark
