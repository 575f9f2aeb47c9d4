/*
 * Raises and lowers a cover that blocks the back key with it, and joins two events at the start of
 * a level. ShowGameEnterEffect raises the cover and restarts the intro, whose end sets
 * IsGameStartEffectEnd; LetsLevelStart stores the level's callback and sets levelIsWaiting_.
 * Whichever comes second lets CompleteStartEffect hide the intro, lower the cover and run the
 * callback.
 */
#include "framework/ui/UILoadingBlocker.h"

#include <utility>

#include "framework/display/AnimationEventCallback.h"
#include "framework/ui/BackButtonHandler.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

constexpr int kInFrontOfEverything = 1000;

// Stand-in: an intro animation that shows nothing and only takes its time.
class PlainIntro final : public AnimationEventCallback {
    // Starting in OnEnable makes the intro play anew at each activation, which ShowGameEnterEffect
    // relies on.
    void OnEnable() override { StartRoutine(CoPlay()); }

    rt::Routine CoPlay() {
        co_await rt::WaitSeconds(1);
        OnAnimationFinished();
    }
};

void BlockBackKey(bool blocked) {
    if (auto* handler = BackButtonHandler::Instance()) handler->BlockBackButton(blocked);
}

}  // namespace

void UILoadingBlocker::Awake() {
    // Whoever assigns goBlocker must assign the text and the intro too, since nothing is built
    // then.
    if (goBlocker) return;
    rt::GameObject& canvas =
        rt::ui::AddCanvas("Canvas", kInFrontOfEverything, &gameObject()).gameObject();

    rt::GameObject& cover = canvas.CreateChild("Blocker");
    cover.SetActive(false);
    goBlocker = &cover.Add<rt::Image>();

    rt::Text& text = rt::ui::AddText(cover, "LoadingText", {.size = {800, 120}}, "Loading...", 72);
    text.color = rt::kBlack;
    goFX_LoadingText = &text.gameObject();

    goFX_Intro = &canvas.CreateChild("Intro");
    goFX_Intro->SetActive(false);
    goFX_Intro->Add<PlainIntro>();
}

void UILoadingBlocker::ShowLoadingBlocker(bool bHideLoadingAnimation) {
    if (bHideLoadingAnimation) {
        goFX_LoadingText->SetActive(false);
        // The cover stays active at zero alpha; CloseLoadingBlocker sets the colour back.
        goBlocker->color.a = 0;
    }
    goBlocker->gameObject().SetActive(true);
    BlockBackKey(true);
}

void UILoadingBlocker::CloseLoadingBlocker() {
    goBlocker->color = rt::kWhite;
    goBlocker->gameObject().SetActive(false);
    BlockBackKey(false);
}

void UILoadingBlocker::ShowGameEnterEffect() {
    ShowLoadingBlocker(false);
    // Cleared so that the end of an earlier intro does not count for this one.
    IsGameStartEffectEnd = false;
    goFX_Intro->SetActive(false);  // An intro left standing at its end would never end again.
    goFX_Intro->SetActive(true);
    animationCallback_ = goFX_Intro->Get<AnimationEventCallback>();
    animationCallback_->onAnimationFinished = {this, &UILoadingBlocker::OnAnimationFinished};
}

void UILoadingBlocker::OnAnimationFinished() {
    if (animationCallback_) animationCallback_->onAnimationFinished = {};
    IsGameStartEffectEnd = true;
    CompleteStartEffect();
}

void UILoadingBlocker::LetsLevelStart(rt::Delegate<> effectCompleteCallback) {
    onEffectComplete_ = std::move(effectCompleteCallback);
    // An empty callback does not count as waiting, so it leaves the cover up.
    levelIsWaiting_ = static_cast<bool>(onEffectComplete_);
    if (IsGameStartEffectEnd) CompleteStartEffect();
}

void UILoadingBlocker::AfterGameEnterEffect(const rt::Delegate<>& start) {
    // The intro object stays active from ShowGameEnterEffect until CompleteStartEffect, even after
    // its animation has ended, so its active flag tells whether the level must still be joined
    // with it.
    if (HasInstance() && Instance()->goFX_Intro->activeSelf()) {
        Instance()->LetsLevelStart(start);
    } else {
        start();
    }
}

void UILoadingBlocker::CompleteStartEffect() {
    if (!std::exchange(levelIsWaiting_, false)) return;
    goFX_Intro->SetActive(false);
    CloseLoadingBlocker();
    // Emptied before the call, so a callback that calls LetsLevelStart again does not lose the new
    // one.
    std::exchange(onEffectComplete_, {})();
}

}  // namespace lark
