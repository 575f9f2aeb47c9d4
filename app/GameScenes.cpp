#include "app/GameScenes.h"

#include "board/LevelScene.h"
#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "lobby/LobbyScene.h"
#include "runtime/core/Scenes.h"

namespace lark {
namespace {

// Takes the place of the start-up and login scenes until there are any.
rt::Routine CoLoadDataAndPlay(std::optional<int> level) {
    DataManager::Instance()->Init();
    DataManager::Instance()->InitAllData();
    co_await rt::WaitUntil([] { return DataManager::Instance()->IsReady(); });
    if (!PlayStoredLevel(level.value_or(DataManager::UserInfo().GetCurrentGameLevel()))) {
        SceneController::SwitchScene(EnumSceneNames::Lobby);
    }
}

rt::Routine CoReloadDataAndEnterLobby() {
    DataManager::Instance()->InitAllData();
    co_await rt::WaitUntil(
        [] { return DataManager::Instance()->IsReady() && !SceneController::IsSwitching(); });
    SceneController::SwitchScene(EnumSceneNames::Lobby);
}

// Where a server error starts the game over. Not into a level, whose first request may bring the
// same error again.
void BuildStartOverScene() {
    rt::StartRoutine(&EnsureKeepAliveRoot(), CoReloadDataAndEnterLobby());
}

}  // namespace

void StartGame(std::optional<int> level) {
    // Every request carries it, the first one too.
    DefineValues::Version = DefineValues::VersionNumber(LARKSPIRE_VERSION);
    RegisterLevelScene();
    RegisterLobbyScene();
    for (const EnumSceneNames scene : {EnumSceneNames::_0_Init, EnumSceneNames::_1_Login}) {
        rt::Scenes::Current().Register(NameOf(scene), BuildStartOverScene);
    }
    BackButtonHandler::Instance()->StartBackButtonEvent();
    rt::StartRoutine(&EnsureKeepAliveRoot(), CoLoadDataAndPlay(level));
}

}  // namespace lark
