/*
 * Wires the developer tools into a running runtime. One call fills the game's hook record, stores
 * the tools server's address, registers the builders of the developer scenes under their names and
 * gives the level's Auto toggle its action. The scenes are only registered here; each is built
 * when something loads it by name.
 */
#include "devtools/DevTools.h"

#include <array>

#include "devtools/autoplay/AutoTestInputController.h"
#include "devtools/cheat/IngameCheat.h"
#include "devtools/lobby/AutoTestLobby.h"
#include "devtools/lobby/LobbyDevPanel.h"
#include "devtools/samples/CoverFlowSample.h"
#include "devtools/scenes/TestScenes.h"
#include "devtools/screenshot/ScreenCaptureAndSend.h"
#include "devtools/toolsserver/ToolsServerClient.h"
#include "framework/core/DevHooks.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/ui/Build.h"

namespace lark::devtools {
namespace {

// A name listed here also needs its Register call in InstallDevTools, or it would be offered as a
// start scene with no builder behind it.
constexpr std::array kStartScenes{kAutoTestLobbyScene, kTestBlocksScene, kCoverFlowSampleScene,
                                  kLoadingScene};

void BuildCoverFlowSampleScene() {
    BuildCoverFlowSample(rt::ui::AddCanvas("CoverFlowSample").gameObject());
}

}  // namespace

std::span<const std::string_view> StartSceneNames() {
    // The span views a constant of static storage, so callers may keep it.
    return kStartScenes;
}

void InstallDevTools(const DevToolsOptions& options) {
    DevHooks& hooks = DevHooks::Current();
    hooks.installed = true;
    hooks.addCheat = AddCheat;
    hooks.addLobbyPanel = AddLobbyDevPanel;
    hooks.startScene = options.startScene;
    ToolsServerBase() = options.toolsServer;

    rt::Scenes& scenes = rt::Scenes::Current();
    scenes.Register(std::string(kAutoTestLobbyScene), BuildAutoTestLobby);
    scenes.Register(std::string(kTestBlocksScene), BuildTestBlocksScene);
    scenes.Register(std::string(kCoverFlowSampleScene), BuildCoverFlowSampleScene);
    scenes.Register(std::string(kLoadingScene), BuildLoadingScene);
    if (!options.toolsServer.empty()) AddCaptureButton();
    // The level's Auto toggle plays the automatic player's move, by one player kept in the level.
    AutoPlayToggle::Check() = [] {
        // Looked up at each press, not captured: a pointer kept in the lambda would dangle once
        // the player's level is gone.
        auto* player = rt::World::Current().Find<AutoTestInputController>();
        if (!player) player = &rt::GameObject::Create("AutoPlayer").Add<AutoTestInputController>();
        player->Check();
    };
}

}  // namespace lark::devtools
