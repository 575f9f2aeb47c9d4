#pragma once

#include <memory>

#include "runtime/core/Behaviour.h"

namespace rt {
class Text;
}

namespace lark {

struct LevelData;

// The lobby's own logic: the back key, the level number, the hand-over record of the player's
// level, the lives, and the roads to the extra level and its lives gate.
class LobbyScene final : public rt::Behaviour {
public:
    static LobbyScene* Instance() { return instance_; }

    rt::Ref<rt::Text> playLevelNo;
    rt::Ref<rt::GameObject> startButtonArrow;

    // The start button: the player's level, or the max-level alert once every level is cleared.
    void OnStartButton();
    void PopUpMaxLevelAlert();
    // The extra level, behind the lives gate.
    void OnRandomLevelStart();
    void ShowLifePopup();
    void RequestAllLevel();
    // After a lives popup: back to the extra level once the player can play.
    void onWhenLifeGets();

    // The episode picker's button, and its switch.
    void OnOpenEpisodeSelect();
    void SwitchEpisode(int nEpisodeNo, int nEpisodeSubNo, bool isUserSwitch);
    // The start button's arrow: a slot the player cannot pay for yet.
    void ShowStartButtonArrow(bool show);

private:
    void Awake() override { instance_ = this; }
    void Start() override;
    void PrepareLevelData();
    void ShowExtraLevelPopup();

    static inline rt::Ref<LobbyScene> instance_;
    std::shared_ptr<LevelData> preparedLevel_;
};

// Registers the scene "Lobby" and the popup templates that other scenes may show as well.
void RegisterLobbyScene();

// Switches to the level scene with that stored level. False, after an error line, without one.
bool PlayStoredLevel(int gid);

}  // namespace lark
