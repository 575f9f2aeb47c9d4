#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "board/input/HintController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "runtime/core/Error.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/World.h"
#include "runtime/render/Camera.h"
#include "runtime/sdl/Window.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Replay.h"
#include "tests/support/TempFolder.h"

namespace lark::test {
namespace {

// The level of a recorded game, started and waiting for the player's first swap.
class IdleLevel {
public:
    explicit IdleLevel(std::optional<rt::sdl::WindowOptions> window)
        : runtime_({.folders = {folder_.path(), folder_.path(), LARKSPIRE_ASSETS_DIR}}) {
        if (window) runtime_.AddSystem<rt::sdl::Window>(*window);
        player_.emplace(Replay::Load("rockets").level, false);
        player_->Begin();
        for (int i = 0; i < 120; ++i) runtime_.RunFrame();  // Lets the last effects finish.
    }

    rt::Runtime& runtime() { return runtime_; }

private:
    TempFolder folder_;
    rt::Runtime runtime_;
    std::optional<LevelPlayer> player_;
};

void IdleLevelFrame(benchmark::State& state) {
    IdleLevel level(std::nullopt);
    for (auto _ : state) level.runtime().RunFrame();
}
BENCHMARK(IdleLevelFrame);

std::optional<rt::sdl::WindowOptions> DrawingTo(bool offscreen) {
    if (!offscreen && !std::getenv("DISPLAY")) return std::nullopt;
    return rt::sdl::WindowOptions{.offscreen = offscreen};
}

// The whole level scene drawn again: the camera moves by a hair in every frame, which changes no
// pixel but every sprite's place.
void DrawLevelFrame(benchmark::State& state, bool offscreen) {
    const auto window = DrawingTo(offscreen);
    if (!window) return state.SkipWithError("No display");
    IdleLevel level(window);
    rt::GameObject& camera = rt::Camera::Main().gameObject();
    int frame = 0;
    for (auto _ : state) {
        camera.localPosition.x = ++frame % 2 ? 0.0001f : 0;
        level.runtime().RunFrame();
    }
    camera.localPosition.x = 0;
}
BENCHMARK_CAPTURE(DrawLevelFrame, Offscreen, true)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(DrawLevelFrame, Window, false)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// The same scene when nothing in it changes. The hint would pulse for 0.6 s of every 3 s of
// waiting, and those frames are drawn frames.
void UnchangedLevelFrame(benchmark::State& state, bool offscreen) {
    const auto window = DrawingTo(offscreen);
    if (!window) return state.SkipWithError("No display");
    IdleLevel level(window);
    rt::World::Current().Find<HintController>()->StopTimer();
    for (auto _ : state) level.runtime().RunFrame();
}
BENCHMARK_CAPTURE(UnchangedLevelFrame, Offscreen, true)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(UnchangedLevelFrame, Window, false)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace lark::test
