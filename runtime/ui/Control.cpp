/*
 * Tells whether a control may react now and which tint shows its state; grey wins over the pressed
 * shade.
 */
#include "runtime/ui/Control.h"

#include "runtime/ui/Layout.h"

namespace rt {

bool Control::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && Layout::Of(gameObject()).interactable;
}

Color Control::FeedbackTint() const {
    if (!interactable) return {0.65f, 0.65f, 0.65f};
    return pressed_ ? Color{0.8f, 0.8f, 0.8f} : kWhite;
}

}  // namespace rt
