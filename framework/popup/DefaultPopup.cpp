/*
 * Runs a caller's action after a popup's own closing work, and gives full-screen popups an opening
 * and closing without movement.
 */
#include "framework/popup/DefaultPopup.h"

namespace lark {

void DefaultPopup::OnPopupClosed() {
    SimplePopup::OnPopupClosed();
    // An exception in the caller's action becomes a log line and does not reach the closing code.
    try {
        OnPopupClosedAction();
    } catch (const std::exception& exception) {
        myLog.LogError("Error OnPopupClosed : {0}", exception.what());
    }
}

void FullScreenPopup::PlayPopupInAnimation() {
    EnableColliders();
    PlayedIn();
}

rt::Sequence FullScreenPopup::PlayPopupOutAnimation() {
    DisableColliders();
    const rt::Sequence out(this);
    out.OnComplete([this] { gameObject().localPosition = startPos; });
    return out;
}

}  // namespace lark
