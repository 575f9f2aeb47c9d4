/*
 * Keeps a toggle's check mark in step with its state and tells listeners only about real changes.
 */
#include "runtime/ui/Button.h"

namespace rt {

void Toggle::SetOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (checkMark_) checkMark_->SetActive(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetCheckMark(GameObject& mark) {
    checkMark_ = &mark;
    mark.SetActive(isOn_);
}

}  // namespace rt
