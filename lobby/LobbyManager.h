#pragma once

#include "runtime/core/Behaviour.h"
#include "runtime/core/Event.h"

namespace rt {
class CanvasGroup;
}

namespace lark {

class UIStageListController;

// Sets the map up at each entry: the number of stages, the reveal of a stage just reached, the
// map's place at the player's level ball, the background theme and the music.
class LobbyManager final : public rt::Behaviour {
public:
    static constexpr const char* kStageOpenedKey = "StageOpened";

    static LobbyManager* Instance() { return instance_; }

    rt::Ref<rt::CanvasGroup> canvasGroup;
    rt::Ref<UIStageListController> StageScroller;
    rt::Ref<rt::GameObject> testObject;  // The developer panel, when the tools are built in.

    rt::CanvasGroup* CanvasGroup() const { return canvasGroup.get(); }

    void PopUpOption();
    // Whether the player stands on the first level of a stage above the first that the map holds,
    // seen for the first time on this device; then it shows the reveal.
    bool CheckNewStage();
    void OnCloseNewStagePopUp();

    // Offline the lost connection; where the piggy bank is offered, its latest state from the
    // server and then the bank, after the active popup.
    void OnClickPiggyBankIcon();
    void RequestPiggyInfo(rt::Delegate<bool> callback);
    void PopUpPiggyBank();
    // The automatic openings, which nothing calls.
    void CheckPiggyBankPopUp();
    void CheckBlackFridayPopUp();

private:
    void Awake() override;
    void Start() override;
    void SetMaxStage();
    void SetMyStage();
    void SetMyTheme();
    // The developer panel shows only with the developer tools.
    void CheckDebugMode();

    static inline rt::Ref<LobbyManager> instance_;
};

}  // namespace lark
