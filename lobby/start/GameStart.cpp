/*
 * Starts the game by registering its scenes, creating the root that outlives them and then loading
 * the first scene, which leads on from there.
 */
#include "lobby/start/GameStart.h"

#include <utility>

#include "board/LevelScene.h"
#include "framework/scene/EnumSceneNames.h"
#include "framework/scene/KeepAlive.h"
#include "lobby/LobbyScene.h"
#include "lobby/shop/PurchaseRoad.h"
#include "lobby/start/InitScene.h"
#include "lobby/start/LoginScene.h"
#include "runtime/core/Scenes.h"

namespace lark {

void LaunchGame(std::optional<int> level, std::function<void()> onLevelNotStored) {
    RegisterInitScene();
    RegisterLoginScene(level, std::move(onLevelNotStored));
    RegisterLobbyScene();
    RegisterLevelScene();
    EnsureKeepAliveRoot();
    PurchaseRoad::Instance();  // Before the store starts: it takes what an earlier run bought.
    // Comes last: the scene is loaded by name, and RegisterInitScene must have registered that
    // name before.
    rt::Scenes::Current().LoadAsync(NameOf(EnumSceneNames::_0_Init));
}

}  // namespace lark
