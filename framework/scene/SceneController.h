#pragma once

#include <memory>

#include "framework/core/TLog.h"
#include "framework/scene/EnumSceneNames.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/Static.h"

namespace lark {

// Switches scenes, one step of a state machine per frame. It must outlive the scenes it loads: see
// EnsureKeepAliveRoot. The static operations act on the controller that woke last.
class SceneController final : public rt::Behaviour {
public:
    // Told the load's progress, from 0 to 1.
    using OnFinishToLoad = rt::Delegate<float>;

    enum class SceneState { Reset, Preload, Load, Unload, Postload, Ready, Run, Count };

    // Ignored without a controller, during a switch, and for the current scene. The callback stays
    // for later switches. Without `bSceneActivation` the loaded scene waits for ActivateScene.
    static void SwitchScene(EnumSceneNames nextSceneName, OnFinishToLoad onFinish = {},
                            bool bSceneActivation = true);
    static void ActivateScene();

    // Throws away the player's record, the popups and what is kept alive besides the start-up
    // objects, then loads the login scene afresh: also from there, and after a switch under way.
    static void ResetAndRestartGame();

    // During a switch, already its target.
    static EnumSceneNames ThisSceneName();
    static bool IsActivated() { return mainController_ != nullptr; }
    static bool IsSwitching() { return mainController_ && mainController_->isSwitching_; }

private:
    void Awake() override;
    void Update() override;

    // Does this frame's work and returns the state for the next.
    SceneState Step();
    bool TakeRestartRequest();

    static inline rt::Ref<SceneController> mainController_;
    static inline OnFinishToLoad& onFinishToLoad_ = rt::Static<OnFinishToLoad>();

    EnumSceneNames prevSceneName_ = EnumSceneNames::_0_Init;
    EnumSceneNames currentSceneName_ = EnumSceneNames::_0_Init;
    EnumSceneNames nextSceneName_ = EnumSceneNames::_0_Init;
    std::shared_ptr<rt::SceneLoad> sceneLoadTask_;
    SceneState sceneState_ = SceneState::Ready;
    TLog myLog_{"SceneController", false};
    bool sceneActivation_ = true;
    bool isSwitching_ = false;
    bool isUnloading_ = false;
    bool restartRequested_ = false;
};

}  // namespace lark
