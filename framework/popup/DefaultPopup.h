#pragma once

#include <utility>

#include "framework/popup/SimplePopup.h"

namespace lark {

// A popup with an action that runs once it has closed.
class DefaultPopup : public SimplePopup {
public:
    rt::Delegate<> OnPopupClosedAction;

    void SetPopupClosedAction(rt::Delegate<> action) { OnPopupClosedAction = std::move(action); }
    void OnPopupClosed() override;
};

// Does not slide, and swallows the back key. It stays at `startPos`: a subclass places its content.
class FullScreenPopup : public DefaultPopup {
public:
    void PlayPopupInAnimation() override;
    rt::Sequence PlayPopupOutAnimation() override;
    bool IgnoreBackButton() const override { return true; }
};

}  // namespace lark
