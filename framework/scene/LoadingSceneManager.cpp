#include "framework/scene/LoadingSceneManager.h"

#include "data/GlobalDataStorage.h"
#include "framework/scene/CustomSceneManager.h"
#include "framework/scene/EnumSceneNames.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

void GoTo(EnumSceneNames scene) {
    CustomSceneManager::ChangeScene(NameOf(scene));
}

}  // namespace

void LoadingSceneManager::Start() {
    if (CustomSceneManager::lastSceneName == NameOf(EnumSceneNames::Lobby)) {
        Load();
    } else {
        rt::After(this, 1, [] { GoTo(EnumSceneNames::Lobby); });
    }
}

void LoadingSceneManager::Load() {
    // Network or none, the level to play is the one handed over; without one there is nothing to
    // load, and the lobby is the way back.
    if (GlobalDataStorage::Instance()->loadLevelData) {
        GoTo(EnumSceneNames::Ingame);
    } else {
        rt::LogError("The loading scene has no level to load: back to the lobby");
        GoTo(EnumSceneNames::Lobby);
    }
}

void LoadingSceneManager::OnFail() {
    GoTo(EnumSceneNames::Ingame);
}

void LoadingSceneManager::OnComplete(const LevelData&) {
    GoTo(EnumSceneNames::Ingame);
}

}  // namespace lark
