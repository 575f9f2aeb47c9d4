/*
 * Runs the start-up scene, which sets up the frame rate, the data manager and the social network
 * and then switches to the login scene. The scene object goes with the switch, so work that must
 * last longer sits in SDKInitializer, a single object kept alive across scenes.
 */
#include "lobby/start/InitScene.h"

#include "data/DataManager.h"
#include "framework/scene/SceneController.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/time/Clock.h"
#include "services/analytics/AppEventManager.h"
#include "services/notifications/LocalPushNotices.h"
#include "services/social/FacebookLogin.h"

namespace lark {
namespace {

constexpr int kFrameRate = 60;
constexpr float kSessionTimeInterval = 5;

}  // namespace

void InitScene::Awake() {
    myLog = TLog("Init", true);
    rt::Clock::Current().targetFrameRate = kFrameRate;
    DataManager::Instance()->Init();
    // The last quit's reminders are for a player who is away.
    LocalPushNotices::StartWatching();
    SDKInitializer::CreateSDKInitializer();
}

void InitScene::Start() {
    StartRoutine(CoSwitchToLogin());
}

// A start-up scene reached by a switch (the server's fatal error) is loaded while that switch
// ends, and a request made then would be dropped.
rt::Routine InitScene::CoSwitchToLogin() {
    co_await rt::WaitUntil([] { return !SceneController::IsSwitching(); });
    SceneController::SwitchScene(EnumSceneNames::_1_Login);
}

void SDKInitializer::CreateSDKInitializer() {
    // A restart comes through here again. The instance that survived ends the call, so the social
    // network is not initialised twice.
    if (instance_) return;
    instance_ = rt::World::Current().Find<SDKInitializer>();
    if (!instance_) instance_ = &rt::GameObject::Create("_SDKInitializer").Add<SDKInitializer>();
    instance_->Init();
}

void SDKInitializer::Init() {
    gameObject().KeepAlive();
    SocialSDKInit();
}

void SDKInitializer::SocialSDKInit() {
    const rt::Ref<SDKInitializer> self = this;
    // The answer may come later, so the callback holds a reference and checks it before use.
    FacebookLogin::InitSDK([self] {
        if (self) self->OnInitComplete();
    });
}

void SDKInitializer::OnInitComplete() {
    rt::Log("Success - Check log for details");
    // The timer check keeps a repeated answer from starting a second count beside the first.
    if (AppEventManager::IsFirstPlay() && !firstRunTimer_.IsActive()) {
        firstRunTimer_ = rt::StartRoutine(this, CoFirstSessionTime());
    }
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("00. App Launched");
}

rt::Routine SDKInitializer::CoFirstSessionTime() {
    // Reports 0 at once, then 5, 10, 15 and so on; the loop has no end of its own.
    for (int seconds = 0;; seconds += static_cast<int>(kSessionTimeInterval)) {
        AppEventManager::AppEvent_FIRST_SESSION_TIME(seconds);
        co_await rt::WaitSeconds(kSessionTimeInterval);
    }
}

void RegisterInitScene() {
    // Both names build the same scene, so a load by either one works.
    for (const EnumSceneNames scene : {EnumSceneNames::_0_Init, EnumSceneNames::Init}) {
        rt::Scenes::Current().Register(
            NameOf(scene), [] { rt::GameObject::Create("InitScene").Add<InitScene>(); });
    }
}

}  // namespace lark
