#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>

#include "framework/ui/UIObjectWithEffectBase.h"
#include "data/episode/CutsceneData.h"
#include "runtime/tween/Tween.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace lark {

// The speech panel of a cut-scene: one line, its speaker's name and picture, on the speaker's side.
class UICharacterSpeaking final : public UIObjectWithEffectBase {
public:
    static constexpr float kStepSeconds = 0.2f;

    rt::Ref<rt::GameObject> messageBG;  // The balloon, mirrored for a speaker on the left.
    rt::Ref<rt::Text> speakerName;
    rt::Ref<rt::Text> messageText;
    rt::Ref<rt::Image> characterImage;
    rt::Ref<rt::GameObject> tweenTextBaloon;
    rt::Ref<rt::GameObject> tweenCharacter;
    rt::Tween inSequence;
    rt::Vec3 defaultTextBaloonScale;
    rt::Vec3 defaultCharacterScale;
    std::set<std::string, std::less<>> characterAtlas;  // The speakers' pictures it has.
    rt::Vec3 characterLeftPos{-700, 0, 0};
    bool isAbleToSkip = false;  // The line has come in: a tap may go on.

    void SetInfo(const CutsceneScript& info);
    bool IsAbleToMoveNext() const { return isAbleToSkip; }
    bool IsMirrored() const;

    void UIClose() override;
    void PlayOpenAnimation(const rt::Delegate<>&) override {}
    void PlayCloseAnimation(const rt::Delegate<>& endAnimation) override;

private:
    void Awake() override;
};

// The cut-scene window of the episode screen: a letterbox closes over the lobby, the lines come one
// a tap, and once it has opened again the oldest follow-up runs (one per cut-scene).
class UICutscene final : public UIObjectBase {
public:
    static constexpr int CoverMoveSize = 150;
    static constexpr float kCoverSeconds = 1;

    rt::Ref<rt::Image> blocker;
    rt::Ref<rt::GameObject> topBlocker;
    rt::Ref<rt::GameObject> bottomBlocker;
    rt::Ref<rt::GameObject> tapAnywhereText;
    rt::Ref<UICharacterSpeaking> uiCharacterSpeaking;
    rt::Tween inSequence;
    CutsceneDataContainer cutsceneInfo;
    int nCurrentCutsceneIdx = 0;
    bool isPlaying = false;
    std::deque<std::function<void()>> nextActionQueue;
    bool isClosing = false;

    // Plays the cut-scene and runs `onEnd` once it has closed. False when nothing opens: a
    // cut-scene without lines, or one asked for while another plays; going on is then the
    // caller's.
    bool PlayCutscene(const CutsceneDataContainer& cutscene, std::function<void()> onEnd);

    void SetCutSceneInfo(const CutsceneDataContainer& info) { cutsceneInfo = info; }
    // While a cut-scene plays the action waits for its end (false); else it runs now (true).
    bool AddNextOrPlay(std::function<void()> nextAction);
    void UIOpen() override;
    void UIClose() override;
    void OnCompleteBlockerTween();
    // The tap area's.
    void OnClick();

private:
    void Awake() override;
    void ShowCharacterSpeaking();
    void OnCloseEnd();
    // Slides the bottom bar of the letterbox to `bottomY` and the top one to the opposite, then
    // runs `onEnd`.
    void MoveLetterbox(float bottomY, std::function<void()> onEnd);
};

// A slot's cut-scene, played when the slot is bought: none for a slot bought before, none without
// a window. True when it opened; `onEnd` then runs at its end.
bool PlayCutscene(UICutscene* window, const CutsceneDataContainer& cutscene, bool slotIsBought,
                  std::function<void()> onEnd);

// The window, hidden, on a canvas of its own in front of the lobby's, under `parent`.
UICutscene& CreateCutsceneWindow(rt::GameObject& parent);

}  // namespace lark
