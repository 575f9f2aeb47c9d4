#pragma once

#include "framework/popup/DefaultPopup.h"

namespace rt {
class Text;
}

namespace lark {

// The lobby's options: sound effects and music, the account id and version for support, quitting,
// and the social network's connect and disconnect, which both start the game over.
class OptionPopup final : public DefaultPopup {
public:
    rt::Ref<rt::GameObject> btnSFXOn;
    rt::Ref<rt::GameObject> btnSFXOff;
    rt::Ref<rt::GameObject> btnBGMOn;
    rt::Ref<rt::GameObject> btnBGMOff;
    rt::Ref<rt::Text> vluidText;
    rt::Ref<rt::Text> verText;
    rt::Ref<rt::GameObject> connectButton;
    rt::Ref<rt::GameObject> disconnectButton;

    void PlayPopupInAnimation() override;

    void ToggleSFX();
    void ToggleBGM();
    void OnGameExit();
    void OnDisconnectFB();
    void OnConnectFB();

private:
    bool isSFXOn_ = true;
    bool isBGMOn_ = true;
};

// Puts both stored sound choices into effect, as the title and the lobby's entry do.
void ApplySoundOptions();

}  // namespace lark
