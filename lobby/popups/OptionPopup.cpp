#include "lobby/popups/OptionPopup.h"

#include "data/DataManager.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/SoundSwitches.h"
#include "framework/ui/UILoadingBlocker.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Text.h"
#include "services/social/FacebookLogin.h"

namespace lark {
namespace {

constexpr const char* kTitleMusic = "BGM_Title";

void Show(const rt::Ref<rt::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void ApplySoundOptions() {
    rt::Audio& audio = rt::Audio::Current();
    const LocalGameOption& options = DataManager::LocalOption();
    audio.SetCategoryVolume("SFX", options.Option_SFX ? rt::Audio::kMaxVolume : 0);
    audio.SetMusicEnabled(options.Option_BGM);
    audio.SetCategoryVolume("BGM", options.Option_BGM ? rt::Audio::kMaxVolume : 0);
    if (options.Option_BGM && !audio.IsPlaying(kTitleMusic)) audio.PlayMusic(kTitleMusic);
}

void OptionPopup::PlayPopupInAnimation() {
    const LocalGameOption& options = DataManager::LocalOption();
    isSFXOn_ = !options.Option_SFX;
    ToggleSFX();
    isBGMOn_ = !options.Option_BGM;
    ToggleBGM();
    DefaultPopup::PlayPopupInAnimation();
    if (vluidText) vluidText->text = DataManager::GetVLUID();
    if (verText) verText->text = "v. " LARKSPIRE_VERSION;
    // Nobody is logged in to the social network, so there is nothing to disconnect.
    Show(disconnectButton, FacebookLogin::IsLoggedIn());
    Show(connectButton, !FacebookLogin::IsLoggedIn());
}

void OptionPopup::ToggleSFX() {
    isSFXOn_ = !isSFXOn_;
    Show(btnSFXOff, !isSFXOn_);
    Show(btnSFXOn, isSFXOn_);
    SwitchSoundEffects(isSFXOn_);
    DataManager::LocalOption().Option_SFX = isSFXOn_;
}

void OptionPopup::ToggleBGM() {
    isBGMOn_ = !isBGMOn_;
    Show(btnBGMOff, !isBGMOn_);
    Show(btnBGMOn, isBGMOn_);
    SwitchMusic(isBGMOn_);
    DataManager::LocalOption().Option_BGM = isBGMOn_;
}

void OptionPopup::OnGameExit() {
    rt::Runtime::Current().RequestQuit();
}

void OptionPopup::OnDisconnectFB() {
    FacebookLogin::FBLogout();
    SceneController::ResetAndRestartGame();
}

void OptionPopup::OnConnectFB() {
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    FacebookLogin::FBLogin([](bool loggedIn) {
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        if (loggedIn) SceneController::ResetAndRestartGame();
    });
}

}  // namespace lark
