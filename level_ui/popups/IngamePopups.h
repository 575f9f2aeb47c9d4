#pragma once

#include <string>

#include "level_ui/popups/PopUpForIngame.h"

namespace rt {
class Text;
}

namespace lark {

class PopupLibrary;
class UIGoalItem;

// The level's first popup: its goals and its task. It drops in from above and closes by itself
// 2.5 s after it has arrived, or on a tap anywhere.
class PopUpLevelStartSlidePopUp final : public PopUpForIngame {
public:
    UIGoalItem* goals = nullptr;
    rt::Text* txtGameModeDescription = nullptr;
    // What drops in. The popup itself stays put, so a tap anywhere closes it during the drop.
    rt::GameObject* panel = nullptr;

    void PlayPopupInAnimation() override;
    rt::Sequence PlayPopupOutAnimation() override;
    void Close() override;
    void ClickOnOtherArea();

    // The line that names the task of the level's mode.
    static std::string GameModeLine();

private:
    void Start() override;

    rt::TaskHandle closeTimer_;
};

// Sound effects and music on or off, and the way out of the level.
class PopUpOptionIngame final : public PopUpForIngame {
public:
    rt::GameObject* btnSFXOn = nullptr;
    rt::GameObject* btnSFXOff = nullptr;
    rt::GameObject* btnBGMOn = nullptr;
    rt::GameObject* btnBGMOff = nullptr;

    void ToggleSFX();
    void ToggleBGM();
    // Opens the quit popup behind this one, and closes.
    void GameExit();
    void Resume() { Close(); }

private:
    void Start() override;

    bool isSFXOn_ = true;
    bool isBGMOn_ = true;
};

// Leaves the level for the lobby, or starts it again.
class PopUpExitIngame final : public PopUpForIngame {
public:
    void GameExit();
    // Tells the server of the failed try when online, and loads the level anew.
    void Retry();

private:
    void PlayDisappearBoardEffect();
};

// Gives the level scene's library its popups. A level start popup that another scene has
// registered under "LevelStartPopup" is kept; otherwise a stand-in is registered.
void RegisterIngamePopups(PopupLibrary& library);

}  // namespace lark
