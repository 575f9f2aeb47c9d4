#include "framework/popup/SimplePopup.h"

#include "runtime/render/Screen.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"

namespace lark {
namespace {

// In the units the element is placed in, which are its canvas's and not pixels.
float ScreenWidthFor(const rt::GameObject& element) {
    const auto* canvas = element.GetInParents<rt::Canvas>();
    return rt::Screen::Current().size().x / (canvas ? canvas->scaleFactor() : 1);
}

}  // namespace

void SimplePopup::PopupCreated() {
    PopupBase::PopupCreated();
    FrameCreated = rt::Clock::Current().frameCount();
    DisableColliders();
    outPos.x = 2 * ScreenWidthFor(gameObject());
    startPos.x = -outPos.x;
    gameObject().localPosition = startPos;
}

void SimplePopup::PlayPopupInAnimation() {
    inAnimation_.Kill();  // A forgotten one would switch the buttons on during a later slide out.
    inAnimation_ =
        rt::Sequence(this)
            .Append(
                rt::tween::LocalMove(gameObject(), {}, EffectDuration).SetEase(rt::Ease::OutExpo))
            .AppendCallback([this] { EnableColliders(); });
}

rt::Sequence SimplePopup::PlayPopupOutAnimation() {
    inAnimation_.Kill();
    DisableColliders();
    return rt::Sequence(this).Append(rt::tween::LocalMove(gameObject(), outPos, EffectDuration));
}

void SimplePopup::PlayPopupOutFast() {
    inAnimation_.Kill();
    DisableColliders();
    gameObject().localPosition = startPos;
}

void SimplePopup::SetButtonsEnabled(bool enabled) {
    for (rt::Button* button : buttons) {
        if (button) button->SetEnabled(enabled);
    }
}

}  // namespace lark
