#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/core/OrmsbyBehaviour.h"
#include "runtime/time/Routine.h"

namespace rt {
class Text;
}

namespace lark {

struct VersionData;

// The title screen. It loads the player's data, waits for the data, the advertising id and the
// parked requests, starts the network, checks the version and then shows its start button, which
// sends the login. It never switches scene itself: `onLoginHandled` runs once the login's reply
// has been handled, whatever it was.
class LoginScene final : public OrmsbyBehaviour {
public:
    enum LoginReadyFlag {
        None = 0,
        Synced = 1,
        VersionChecked = 2,
        StartButtonClicked = 8,
        ADIDLoaded = 16,
        ReadyToLogin = Synced | VersionChecked | ADIDLoaded,
        MoveToLobby = ReadyToLogin | StartButtonClicked,
    };

    rt::Ref<rt::GameObject> startButton;
    // The social login of the title. The title removes it when it wakes: the option popup
    // connects and disconnects.
    rt::Ref<rt::GameObject> socialLoginButton;
    rt::Ref<rt::Text> versionText;
    rt::Ref<rt::Text> vluidText;
    rt::Delegate<> onLoginHandled;
    // Presses the start button as soon as it shows: the road of `--level`.
    bool pressStartWhenShown = false;

    bool IsReadyToLogin() const;
    bool IsReadyToGoLobby() const { return beforeLoginFlag_ == MoveToLobby; }
    void Ready(LoginReadyFlag flag) { beforeLoginFlag_ |= flag; }
    void OnStartButtonClick() { Ready(StartButtonClicked); }
    // Offline the lost connection; otherwise the social login, after which the button goes.
    void OnLoginSocial();
    void OnAfterSocialLogin(bool result);
    int beforeLoginFlag() const { return beforeLoginFlag_; }

    void OnVersionChecked(const VersionData& reply);
    void OnLoginReply(bool isSuccess);

private:
    void Awake() override;
    void Start() override;
    void OnAgeGrade();
    rt::Routine CoWaitingForReady();
    rt::Routine CoTitleSound();
    void Login();

    std::string adID_;
    int beforeLoginFlag_ = None;
};

// Registers the login scene under both its names. After the login it goes to the lobby or, when
// given one, into that stored level. For a level that is not stored it runs `onLevelNotStored`,
// or without one goes to the lobby.
void RegisterLoginScene(std::optional<int> level, std::function<void()> onLevelNotStored = {});

}  // namespace lark
