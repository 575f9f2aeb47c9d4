/*
 * Runs a popup's opening and closing as timed routines over its plate and three sections. Opening
 * grows the plate first and then starts the sections from top to bottom; closing hides the
 * sections at once and flattens the plate.
 */
#include "framework/popup/PopupTween.h"

#include <utility>

#include "runtime/tween/Tween.h"

namespace lark {
namespace {

void SetScale(rt::GameObject* part, rt::Vec3 scale) {
    if (part) part->localScale = scale;
}

void Grow(rt::GameObject* part, float seconds, rt::Ease ease) {
    if (part) rt::tween::Scale(*part, 1.0f, seconds).SetEase(ease);
}

}  // namespace

void PopupTween::ShowPopup(rt::Delegate<> callback) {
    StartRoutine(ShowTweenStart(std::move(callback)));
}

void PopupTween::ClosePopup(rt::Delegate<> callback) {
    StartRoutine(CoClose(std::move(callback)));
}

rt::Routine PopupTween::ShowTweenStart(rt::Delegate<> callback) {
    constexpr rt::Vec3 kSpeck = rt::Vec3::All(0.01f);
    SetScale(UITop, kSpeck);
    SetScale(UiMid, kSpeck);
    SetScale(UIBot, kSpeck);
    SetScale(MainBG, {1, 0.025f, 0.1f});
    Grow(MainBG, 0.15f, rt::Ease::Linear);
    co_await rt::WaitSeconds(0.2f);

    // The plate's 0.15 s growth is over by now. CoClose leaves the sections inactive, so reopening
    // depends on this.
    SetSectionsActive(true);
    SetScale(UITop, {0.025f, 1, 0.1f});
    Grow(UITop, 0.08f, rt::Ease::Linear);
    co_await rt::WaitSeconds(0.05f);

    Grow(UiMid, 0.5f, rt::Ease::OutBounce);
    co_await rt::WaitSeconds(0.05f);

    Grow(UIBot, 0.5f, rt::Ease::OutBounce);
    // Comes about 0.3 s in, while the middle bounces until about 0.75 s and the bottom until 0.8
    // s.
    callback();
}

rt::Routine PopupTween::CoClose(rt::Delegate<> callback) {
    SetSectionsActive(false);
    if (MainBG)
        rt::tween::Field(*MainBG, MainBG->localScale.y, 0.0f, 0.2f).SetEase(rt::Ease::InBack);
    // Waits one frame, not the 0.2 s of the shrink.
    co_await rt::WaitFrame();
    callback();
}

void PopupTween::SetSectionsActive(bool active) {
    for (rt::GameObject* section : {UITop.get(), UiMid.get(), UIBot.get()}) {
        if (section) section->SetActive(active);
    }
}

}  // namespace lark
