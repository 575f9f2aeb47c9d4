#pragma once

#include "runtime/core/Behaviour.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

namespace lark {

class UIEpisodeDataContainer;
class UISlotItemSelectWindow;
class UIBluePrintEffect;

// The lobby's Home: the episode screen in place of the map, opened and closed by the bottom bar's
// Home button. The episode loads when Home first opens and again after a switch.
class EpisodeHome final : public rt::Behaviour {
public:
    static EpisodeHome* Instance() { return instance_; }

    rt::Ref<rt::GameObject> screen;
    rt::Ref<rt::GameObject> map;
    rt::Ref<UIEpisodeDataContainer> container;
    rt::Ref<UISlotItemSelectWindow> selectWindow;
    rt::Ref<UIBluePrintEffect> bluePrint;
    rt::Ref<rt::Text> homeLabel;

    bool IsShown() const;
    void OnHomeButton();
    void Show();
    void Hide();
    void OnShowBluePrint();
    // Loads that episode and makes it current; the picker's choice, or the next one after an end.
    void SwitchEpisode(int nEpisodeNo, int nEpisodeSubNo, bool isUserSwitch);
    void OnEpisodeLoadDone(bool loaded);

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<EpisodeHome> instance_;
    int loadedCode_ = 0;
};

// Builds the episode screen under the lobby's canvas, hidden, and its Home behaviour on it.
EpisodeHome& BuildEpisodeScreen(rt::GameObject& lobbyRoot, rt::GameObject& map);

}  // namespace lark
