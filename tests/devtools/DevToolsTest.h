#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/level/LevelData.h"
#include "devtools/DevTools.h"
#include "devtools/toolsserver/ToolsServerClient.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/BoardBench.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/ToolsServerDouble.h"

namespace lark::test {

// The game with its developer tools installed as the executable installs them, and a tools server
// double that holds the shipped level 1 and is the scenes' tools server. The game starts from its
// start-up scene (LobbyTest) or plays a level in the real level scene (Play).
class DevToolsTest : public LobbyTest {
protected:
    DevToolsTest() {
        level1 = ShippedLevels().front();
        tools.AddLevel(level1);
        Install();
    }

    // Again after a restart, which clears every hook.
    void Install(const std::string& startScene = {}) {
        devtools::InstallDevTools({.startScene = startScene, .toolsServer = tools.address()});
    }

    // The level in the real level scene, up to the player's first turn.
    void Play(const LevelData& level) {
        player.emplace(level);
        player->Begin();
    }

    static TileSlot& Slot(int col, int row) { return BoardBench::Slot(col, row); }

    LevelData level1;
    ToolsServerDouble tools;
    std::optional<LevelPlayer> player;
};

}  // namespace lark::test
