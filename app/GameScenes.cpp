#include "app/GameScenes.h"

#include "board/LevelScene.h"
#include "data/DataManager.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "lobby/LobbyScene.h"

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

}  // namespace

void StartGame(std::optional<int> level) {
    RegisterLevelScene();
    RegisterLobbyScene();
    BackButtonHandler::Instance()->StartBackButtonEvent();
    rt::StartRoutine(&EnsureKeepAliveRoot(), CoLoadDataAndPlay(level));
}

}  // namespace lark
