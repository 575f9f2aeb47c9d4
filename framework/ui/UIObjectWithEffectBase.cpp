/*
 * Opens and closes a window with two independent parts: a particle effect timed by a coroutine,
 * and a punch of the scale. The end events fire within UIOpen and UIClose themselves, so their
 * listeners must not expect the visuals to be over.
 */
#include "framework/ui/UIObjectWithEffectBase.h"

#include <utility>

#include "framework/ui/UIEffectPlayer.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr rt::Vec3 kFullSize = rt::Vec3::All(1);

rt::Routine CoPlayEffect(UIEffectPlayer* effect, rt::Delegate<> onEnd) {
    const float duration = effect->PlayEffect(false);
    co_await rt::WaitSeconds(duration);
    onEnd();
}

}  // namespace

void UIObjectWithEffectBase::UIOpen() {
    PlayEffect(openEffect, false);
    PlayOpenAnimation(eventOpenAnimationEnd);
}

void UIObjectWithEffectBase::UIClose() {
    PlayEffect(closeEffect, false);
    PlayCloseAnimation(eventCloseAnimationEnd);
}

void UIObjectWithEffectBase::PlayEffect(UIEffectPlayer* effect, bool, rt::Delegate<> onEnd) {
    // Without an effect the end is reported at once, and an effect already running keeps its
    // routine.
    if (!effect) {
        onEnd();
        return;
    }
    currentRoutine_.Cancel();
    currentRoutine_ = StartRoutine(CoPlayEffect(effect, std::move(onEnd)));
}

void UIObjectWithEffectBase::PlayOpenAnimation(const rt::Delegate<>& endAnimation) {
    // A punch cut short can leave the object at an odd size, so the scale is reset before the next
    // one starts from it.
    rt::tween::Kill(gameObject());
    gameObject().localScale = kFullSize;
    Punch();
    endAnimation();
}

void UIObjectWithEffectBase::PlayCloseAnimation(const rt::Delegate<>& endAnimation) {
    Punch();
    endAnimation();
}

void UIObjectWithEffectBase::Punch() {
    rt::GameObject& object = gameObject();
    rt::tween::PunchScale(object, rt::Vec3::All(0.1f), 0.25f, 10, 1).OnComplete([&object] {
        object.localScale = kFullSize;
    });
}

}  // namespace lark
