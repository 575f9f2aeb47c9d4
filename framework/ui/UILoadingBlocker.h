#pragma once

#include "framework/core/Singleton.h"

namespace rt {
class Image;
}

namespace lark {

class AnimationEventCallback;

// Covers the screen and swallows the pointer and the back key, until whoever raised it closes it.
class UILoadingBlocker final : public Singleton<UILoadingBlocker> {
public:
    // A blocker that wakes without these builds plain ones.
    rt::Ref<rt::Image> goBlocker;
    rt::Ref<rt::GameObject> goFX_LoadingText;
    rt::Ref<rt::GameObject> goFX_Intro;  // Carries an AnimationEventCallback.

    bool IsGameStartEffectEnd = false;

    // With the flag the blocker is invisible, and the loading text stays hidden from then on.
    void ShowLoadingBlocker(bool bHideLoadingAnimation);
    void CloseLoadingBlocker();

    // The way into a level. The blocker closes, and the callback runs, once both the intro has
    // ended and the level has called LetsLevelStart, in either order.
    void ShowGameEnterEffect();
    void OnAnimationFinished();
    void LetsLevelStart(rt::Delegate<> effectCompleteCallback);
    // For the level, which most roads reach without an intro: `start` then runs at once.
    static void AfterGameEnterEffect(const rt::Delegate<>& start);

private:
    void Awake() override;
    void CompleteStartEffect();

    rt::Ref<AnimationEventCallback> animationCallback_;
    rt::Delegate<> onEffectComplete_;
    bool levelIsWaiting_ = false;  // Even if the callback's target has gone since.
};

}  // namespace lark
