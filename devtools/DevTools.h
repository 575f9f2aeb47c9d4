#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lark::devtools {

struct DevToolsOptions {
    std::string startScene;   // Empty for the lobby.
    std::string toolsServer;  // A checked address (ToolsServerAddress); empty for none.
};

// The scenes of the developer tools, which --start-scene may name.
inline constexpr std::string_view kAutoTestLobbyScene = "_2_Lobby_AutoTest";
inline constexpr std::string_view kTestBlocksScene = "TestBlocks";
inline constexpr std::string_view kCoverFlowSampleScene = "CoverFlowSample";
inline constexpr std::string_view kLoadingScene = "Loading";
std::span<const std::string_view> StartSceneNames();

// Sets the game's developer hooks and registers the developer scenes in the running runtime: the
// cheat button of the level, the lobby's developer panel, the scene to start in and, with a tools
// server, the Capture button. Call it in each runtime, before the game starts.
void InstallDevTools(const DevToolsOptions& options);

}  // namespace lark::devtools
