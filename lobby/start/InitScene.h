#pragma once

#include "framework/core/TLog.h"
#include "runtime/core/Behaviour.h"
#include "runtime/time/Routine.h"

namespace lark {

// The first scene: prepares the run once (frame rate, the data manager, the social network) and
// goes on to the login scene.
class InitScene final : public rt::Behaviour {
private:
    void Awake() override;
    void Start() override;
    rt::Routine CoSwitchToLogin();

    TLog myLog;
};

// Starts the social network once per run and lasts the whole run. On the first run of the game on
// this device it reports the session's time every 5 s to the analytics, which are switched off.
class SDKInitializer final : public rt::Behaviour {
public:
    static SDKInitializer* Instance() { return instance_; }
    static void CreateSDKInitializer();

    void OnInitComplete();
    void OnVisibilityChange(bool /*isGameShown*/) {}
    bool IsTimingFirstSession() const { return firstRunTimer_.IsActive(); }

private:
    void Init();
    void SocialSDKInit();
    rt::Routine CoFirstSessionTime();

    static inline rt::Ref<SDKInitializer> instance_;
    rt::TaskHandle firstRunTimer_;
};

// Registers the start-up scene under both its names.
void RegisterInitScene();

}  // namespace lark
