#pragma once

#include <cstdint>

#include "framework/ui/UIObject.h"
#include "runtime/tween/Tween.h"

namespace lark {

// A dialog that the PopupManager makes from a template, shows, and destroys when it has closed.
class PopupBase : public UIObject {
public:
    std::int64_t FrameCreated = -1;

    // Only the current popup can be closed.
    virtual void Close();
    virtual void HideSelf() { gameObject().SetActive(false); }
    virtual void ShowSelf() { gameObject().SetActive(true); }
    virtual bool IgnoreBackButton() const { return false; }

    // Called by the manager.
    virtual void PopupCreated() { RegisterCloseButtonEvent({this, &PopupBase::Close}); }
    virtual void PlayPopupInAnimation() = 0;
    virtual rt::Sequence PlayPopupOutAnimation() = 0;
    virtual void PlayPopupOutFast() = 0;
    virtual void OnPopupClosed() {}
};

}  // namespace lark
