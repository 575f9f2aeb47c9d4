/*
 * Times frames of the lobby while its map scrolls. The order of the setup matters: the data must
 * be ready before the level store is filled, and the store is filled before the lobby scene opens
 * over it. Popups are then cleared and frames run until the scene has settled, and only after that
 * does the timed loop start.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "data/DataManager.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "lobby/LobbyScene.h"
#include "lobby/map/UIStageListController.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/sdl/Window.h"
#include "runtime/ui/ScrollView.h"
#include "tests/support/TempFolder.h"

namespace lark::test {
namespace {

constexpr int kStoredLevels = 1000;  // 50 stages.

// The lobby over a store of 1,000 levels, its map scrolled to the middle, drawn anew each frame as
// the map moves by a hair.
void DrawLobbyFrame(benchmark::State& state) {
    TempFolder folder;
    rt::Runtime runtime({.folders = {folder.path(), folder.path(), LARKSPIRE_ASSETS_DIR}});
    runtime.AddSystem<rt::sdl::Window>(rt::sdl::WindowOptions{.offscreen = true});
    DataManager::Instance()->InitAllData();
    if (!runtime.RunUntil([] { return DataManager::Instance()->IsReady(); }, 600)) {
        return state.SkipWithError("The data never loaded");
    }
    GameLevelDataContainer& store = DataManager::LevelData();
    const LevelData first = *store.levelDataList.front();
    // Fills the store up to gid 1000 with copies of the first record, each its own object, so that
    // setting a gid leaves the others alone. If the highest level were 40, this would add 41 to
    // 1000.
    for (int gid = store.MaxLevel() + 1; gid <= kStoredLevels; ++gid) {
        store.levelDataList.push_back(std::make_shared<LevelData>(first));
        store.levelDataList.back()->gid = gid;
    }
    RegisterLobbyScene();
    EnsureKeepAliveRoot();
    SceneController::SwitchScene(EnumSceneNames::Lobby);
    if (!runtime.RunUntil(
            [] { return rt::World::Current().Find<UIStageListController>() != nullptr; }, 600)) {
        return state.SkipWithError("The lobby never opened");
    }
    for (int frame = 0; frame < 120; ++frame) runtime.RunFrame();
    PopupManager::Instance()->ClearAll();
    for (int frame = 0; frame < 120; ++frame) runtime.RunFrame();  // The dimmer fades out.
    rt::ScrollView& map = *rt::World::Current().Find<UIStageListController>()->vScrollView;
    // With 20 levels to a stage, 1000 / 40 = 25 cells, half of the 50 stages.
    const float middle = map.cellHeight * kStoredLevels / 40.0f;
    runtime.RunFrame();
    int frame = 0;
    for (auto _ : state) {
        // Alternates between middle + 1 and middle, so the offset differs in every frame yet never
        // drifts.
        map.SetOffset(middle + static_cast<float>(++frame % 2));
        runtime.RunFrame();
    }
}
BENCHMARK(DrawLobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lark::test
