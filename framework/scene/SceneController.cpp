#include "framework/scene/SceneController.h"

#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "runtime/core/World.h"
#include "services/AssetBundleDataManager.h"

namespace lark {
namespace {

void DestroyKeptObjects() {
    const std::vector<DoNotDestroyObjects*> markers =
        rt::World::Current().FindAll<DoNotDestroyObjects>();
    for (DoNotDestroyObjects* marker : markers) {
        if (!marker->IsAlive()) continue;  // It went with an earlier one.
        rt::GameObject& object = marker->gameObject();
        if (object.name.starts_with(kKeepAliveRootName)) continue;
        rt::LogError("{0}", object.name);
        object.DestroyNow();
    }
}

}  // namespace

void SceneController::SwitchScene(EnumSceneNames nextSceneName, OnFinishToLoad onFinish,
                                  bool bSceneActivation) {
    SceneController* main = mainController_;
    if (!main || main->isSwitching_ || nextSceneName == main->currentSceneName_) return;
    main->isSwitching_ = true;
    main->sceneActivation_ = bSceneActivation;
    main->nextSceneName_ = nextSceneName;
    if (onFinish) onFinishToLoad_ = std::move(onFinish);
}

void SceneController::ActivateScene() {
    SceneController* main = mainController_;
    if (!main) return;
    main->sceneActivation_ = true;  // The load may not have begun.
    if (main->sceneLoadTask_) main->sceneLoadTask_->allowActivation = true;
}

void SceneController::ResetAndRestartGame() {
    if (auto* packages = AssetBundleDataManager::Instance()) packages->ClearAll();
    PopupManager::Instance()->ClearAll();
    DataManager::ResetUserInfo();
    DestroyKeptObjects();

    // Not through SwitchScene, which may refuse: only the login scene fills the emptied record.
    if (SceneController* main = mainController_) {
        main->restartRequested_ = true;
        main->isSwitching_ = true;
        ActivateScene();
    }
}

EnumSceneNames SceneController::ThisSceneName() {
    return mainController_ ? mainController_->currentSceneName_ : EnumSceneNames::_0_Init;
}

void SceneController::Awake() {
    mainController_ = this;
}

void SceneController::Update() {
    sceneState_ = Step();
}

SceneController::SceneState SceneController::Step() {
    using enum SceneState;
    switch (sceneState_) {
        case Run:
            return TakeRestartRequest() || currentSceneName_ != nextSceneName_ ? Reset : Run;
        case Reset:
            prevSceneName_ = std::exchange(currentSceneName_, nextSceneName_);
            myLog_.Log("{0} -> {1}", NameOf(prevSceneName_), NameOf(currentSceneName_));
            return Preload;
        case Preload:
            sceneLoadTask_ =
                rt::Scenes::Current().LoadAsync(NameOf(currentSceneName_), sceneActivation_);
            return Load;
        case Load:
            rt::Guarded([this] { onFinishToLoad_(sceneLoadTask_->progress); });
            return sceneLoadTask_->done ? Unload : Load;
        case Unload:
            // The old scene has freed what it held; the new one gets a frame to settle.
            isUnloading_ = !isUnloading_;
            return isUnloading_ ? Unload : Postload;
        case Postload:
            // The current name stays that of the scene loaded: a request that got in during the
            // very first switch, which runs with the flag clear, is carried out next.
            return Ready;
        case Ready:
        case Count:
            break;
    }
    isSwitching_ = restartRequested_;
    return Run;
}

bool SceneController::TakeRestartRequest() {
    if (!std::exchange(restartRequested_, false)) return false;
    nextSceneName_ = EnumSceneNames::_1_Login;
    return true;
}

}  // namespace lark
