#pragma once

#include <functional>
#include <vector>

#include "lobby/tutorial/TutorialSenarioBase.h"
#include "lobby/tutorial/TutorialStepInfo.h"

namespace lark {

// The first-slot tutorial of the episode screen, in five steps:
//   1. the first slot lit up (touches pass), until the player taps it;
//   2. nothing of its own (the slot's drag finger shows the way), until the icon is dropped;
//   3. a finger on the select window's confirm button, until the choice is confirmed;
//   4. nothing, while the slot's cut-scene plays, until the slots are offered anew;
//   5. the start button lit up (the rest blocked), until it is tapped.
// Targets are the objects tagged for FirstSlot (TutorialObjectTag), found as each step begins.
class Tutorial_FirstSlot final : public TutorialSenarioBase {
public:
    static constexpr rt::Vec2 kFirstSpotOffset{-28, -170};  // From the screen's middle.
    static constexpr rt::Vec3 kStartButtonFingerOffset{0, 300, 0};
    static constexpr int kStartButtonDepth = 31;

    TutorialTemplate prefDragAnimation;  // Not used: the slot shows its own.
    TutorialTemplate prefFinger;         // Not used.
    std::vector<rt::Ref<rt::GameObject>> step3Targets;
    TutorialTemplate prefStartButtonFinger;
    std::vector<rt::Ref<rt::GameObject>> step4Targets;
    std::function<void()> onTutorialEnd;
    // Shows or hides the start button's arrow; none: the button has none.
    std::function<void(bool)> showStartButtonArrow;

    void StartTutorial(TutorialCircleBlocker& blocker, std::function<void()> onEnd) override;
    void EndTutorial() override;
    bool CheckAvailibility() override { return true; }

    // The finger the third step shows: the lobby's FX_TutoFinger, or a drawn hand when the pool
    // has none.
    static rt::GameObject& MakeFinger(rt::GameObject& parent);
    // Where the first spotlight stands without a tagged slot.
    static rt::Vec2 FirstSpotPosition();

private:
    void Awake() override;
    void PrepareStep(TutorialStepInfo& step, int index) override;
    TutorialStepInfo& AddStep(const char* name, bool active);
    void ListenToStartButton(rt::GameObject& button);
};

}  // namespace lark
