#pragma once

#include <string>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
class InputField;
class Text;
}  // namespace rt

namespace lark {
class UIEpisodeDataContainer;
class UIEpisodeSelectWindow;
}  // namespace lark

namespace lark::devtools {

// The developers' copy of the lobby: the player's level, fetched from the tools server into the
// level cache, the lives, the music, the starter pack, and a level start.
class LobbySceneAutoTest final : public rt::Behaviour {
public:
    rt::Ref<rt::Text> playLevelNo;

    // The level shown, from the tools server into the level cache.
    void LoadGameData(int level);
    void CheckStarterPack();
    // The level start popup for the level shown, behind the bonus-life popup without a life.
    void OnLevelStart();

    // An episode screen of the scene, when it has one: episodes load into it.
    rt::Ref<UIEpisodeDataContainer> episodeDataContainer;
    rt::Ref<UIEpisodeSelectWindow> episodeSelectWindow;

    // Makes the episode picker on first use, hidden; it does not show it.
    void OnOpenEpisodeSelect();
    void SwitchEpisode(int episodeNo, int episodeSubNo, bool isUserSelected);
    // An episode has loaded: the title, if it is still there, makes way, and the picker closes.
    void OnEpisodeLoadDone();

private:
    void Start() override;
    void ShowLevelStartPopup();

    int shownLevel_ = 0;
};

// The level picker: a button for each of the levels 1 to 151, and a field for any other. A level
// fetched from the tools server (its sandbox) is played at once, and a failed level then leaves
// no statistics.
class TestIntro final : public rt::Behaviour {
public:
    static constexpr int kLevelButtons = 151;
    static constexpr const char* kWaiting = "대기";
    static constexpr const char* kLoading = "로딩중";

    rt::Ref<rt::GameObject> levelButtonContainer;
    rt::Ref<rt::Text> txtLoading;
    rt::Ref<rt::GameObject> moveTest;
    rt::Ref<rt::InputField> inputLevel;

    void GoLevel();
    void LoadGameData(int level);
    void ShowStaterPackPopUp();
    void ShowReviewPopUp() {}
    void SetStartItem(const std::string&) {}
    void CreateLevelButton();
    void EndInputLevel(const std::string& level);
    void BezierMoveTest();

private:
    void Start() override;
};

// The automatic play's settings, and the start of its first level.
class AutoTestPanel final : public rt::Behaviour {
public:
    rt::Ref<rt::InputField> txtStartLevel;
    rt::Ref<rt::InputField> txtEndLevel;
    rt::Ref<rt::InputField> txtRepeatCount;
    rt::Ref<rt::InputField> inputTimeScale;

    void OnInputStartLevel(const std::string& value);
    void OnInputEndLevel(const std::string& value);
    void OnInputRepeatCount(const std::string& value);
    void OnInputTimeScale(const std::string& value);
    // Plays the start level, automatically, from the level cache: without it an error line and no
    // switch. The tools server's copy is asked for too, for the next start.
    void StartAutoPlay();
    void LoadGameData(int level);

private:
    void Start() override;
};

// Builds the scene "_2_Lobby_AutoTest": the auto-test lobby, the automatic play's panel and the
// level picker.
void BuildAutoTestLobby();

}  // namespace lark::devtools
