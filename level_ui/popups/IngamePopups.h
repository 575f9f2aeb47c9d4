#pragma once

#include "framework/popup/DefaultPopup.h"

namespace lark {

class PopupLibrary;

// Stand-in: names the level's task but shows no goals. It drops in, and closes by itself or on a
// tap.
class PopUpLevelStartSlidePopUp final : public DefaultPopup {
public:
    void PlayPopupInAnimation() override;
    rt::Sequence PlayPopupOutAnimation() override;
    void ClickOnOtherArea();

private:
    rt::Tween slideIn_;
};

// Stand-in: offers another try or the way out, but shows no goals or stars and has no advert.
class PopUpLevelRestart final : public DefaultPopup {
public:
    // Loads the level scene anew. The closed action, which leaves the level, does not run.
    void OnStartLevel();
};

// Stand-in: leaves the level, at no cost and without telling the server. It also serves as the
// option popup, which has no options yet.
class PopUpExitIngame final : public DefaultPopup {
public:
    void Quit();
};

// Gives the level scene's library the popups above.
void RegisterIngamePopups(PopupLibrary& library);

}  // namespace lark
