#pragma once

#include "framework/popup/DefaultPopup.h"
#include "runtime/ui/Button.h"

namespace lark {

// Base of the level's popups: a slide-in popup with a closed action, whose close button closes it.
class PopUpForIngame : public DefaultPopup {
public:
    rt::Ref<rt::Button> btnClose;  // May be empty.

protected:
    void Start() override {
        if (btnClose) btnClose->onClick.Add({this, [this] { Close(); }});
    }
};

}  // namespace lark
