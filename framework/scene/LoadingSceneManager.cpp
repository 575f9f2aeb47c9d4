#include "framework/scene/LoadingSceneManager.h"

#include "framework/scene/CustomSceneManager.h"
#include "framework/scene/EnumSceneNames.h"
#include "platform/device/Device.h"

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
    if (!platform::Device::Current().IsNetworkReachable()) GoTo(EnumSceneNames::Ingame);
}

void LoadingSceneManager::OnFail() {
    GoTo(EnumSceneNames::Ingame);
}

void LoadingSceneManager::OnComplete(const LevelData&) {
    GoTo(EnumSceneNames::Ingame);
}

}  // namespace lark
