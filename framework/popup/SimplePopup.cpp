#include "framework/popup/SimplePopup.h"

#include "runtime/render/Screen.h"
#include "runtime/ui/Button.h"

namespace lark {

SimplePopup::SimplePopup() {
    outPos.x = 2 * rt::Screen::Current().size().x;
    startPos.x = -outPos.x;
}

void SimplePopup::PopupCreated() {
    PopupBase::PopupCreated();
    FrameCreated = rt::Clock::Current().frameCount();
    DisableColliders();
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
