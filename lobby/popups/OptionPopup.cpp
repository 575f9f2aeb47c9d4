/*
 * Runs the options popup and puts the stored sound choices into effect. The popup copies those
 * choices into its own flags when it opens, and each toggle flips a flag, updates the buttons and
 * the sound, and writes the choice back. Connecting or disconnecting the social account ends in a
 * restart of the game, and is refused with the connection-lost popup when the server cannot be
 * relied on to supply the player's data.
 */
#include "lobby/popups/OptionPopup.h"

#include "data/DataManager.h"
#include "framework/popup/PopupLibrary.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/SoundSwitches.h"
#include "framework/ui/UILoadingBlocker.h"
#include "net/NetworkCore.h"
#include "net/NetworkMessageFunctions.h"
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

// A restart moves the player's file aside for the server's copy: without a server that answered
// this run there would be none, and the player would start over as a new one.
bool CanChangeAccount() {
    return NetworkMessageFunctions::HasLoggedInThisRun() && !NetworkCore::IsOffline();
}

void ShowConnectionLost() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost);
}

}  // namespace

void ApplySoundOptions() {
    rt::Audio& audio = rt::Audio::Current();
    const LocalGameOption& options = DataManager::LocalOption();
    audio.SetCategoryVolume("SFX", options.Option_SFX ? rt::Audio::kMaxVolume : 0);
    audio.SetMusicEnabled(options.Option_BGM);
    audio.SetCategoryVolume("BGM", options.Option_BGM ? rt::Audio::kMaxVolume : 0);
    // Starts the music just when it is not playing yet, so a repeated call does not begin the tune
    // again.
    if (options.Option_BGM && !audio.IsPlaying(kTitleMusic)) audio.PlayMusic(kTitleMusic);
}

void OptionPopup::PlayPopupInAnimation() {
    const LocalGameOption& options = DataManager::LocalOption();
    // The flag is set to the opposite and then toggled, so one method does all the work. With a
    // stored true it becomes false, ToggleSFX turns it back to true, shows the On button and
    // stores true again. The music below goes the same way.
    isSFXOn_ = !options.Option_SFX;
    ToggleSFX();
    isBGMOn_ = !options.Option_BGM;
    ToggleBGM();
    DefaultPopup::PlayPopupInAnimation();
    if (vluidText) vluidText->text = DataManager::GetVLUID();
    if (verText) verText->text = "v. " LARKSPIRE_VERSION;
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
    if (!CanChangeAccount()) return ShowConnectionLost();
    FacebookLogin::FBLogout();
    SceneController::ResetAndRestartGame();
}

void OptionPopup::OnConnectFB() {
    if (!CanChangeAccount()) return ShowConnectionLost();
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    // The callback captures nothing from the popup, so it can finish even if the popup has gone.
    // The blocker comes down first, before any of the returns.
    FacebookLogin::FBLogin([](bool loggedIn) {
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        if (!loggedIn) return;
        // The player may have taken a while to answer.
        if (!CanChangeAccount()) {
            // Takes back the login just made, so that the social network is not left connected
            // without the restart that goes with it.
            FacebookLogin::FBLogout();
            return ShowConnectionLost();
        }
        SceneController::ResetAndRestartGame();
    });
}

}  // namespace lark
