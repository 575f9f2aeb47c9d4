#pragma once

#include <vector>

#include "framework/popup/PopupBase.h"

namespace rt {
class Button;
}

namespace lark {

// Slides in from the left and out to the right. Its buttons answer only while it stands still.
class SimplePopup : public PopupBase {
public:
    static constexpr float EffectDuration = 0.6f;

    std::vector<rt::Ref<rt::Button>> buttons;
    // Two screen widths to the left and to the right; set by PopupCreated.
    rt::Vec3 startPos;
    rt::Vec3 outPos;

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    rt::Sequence PlayPopupOutAnimation() override;
    void PlayPopupOutFast() override;

    void EnableColliders() { SetButtonsEnabled(true); }
    void DisableColliders() { SetButtonsEnabled(false); }

protected:
    void Awake() override { myLog = TLog(rt::TypeName(typeid(*this))); }
    // Called for full-screen popups only.
    virtual void PlayedIn() {}

    TLog myLog;

private:
    void SetButtonsEnabled(bool enabled);

    rt::Tween inAnimation_;
};

}  // namespace lark
