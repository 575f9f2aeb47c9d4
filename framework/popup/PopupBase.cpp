/*
 * Closes a popup through PopupManager, after removing its close button event.
 */
#include "framework/popup/PopupBase.h"

#include "framework/popup/PopupManager.h"

namespace lark {

void PopupBase::Close() {
    RemoveCloseButtonEvent();
    PopupManager::Instance()->ClosePopup(this);
}

}  // namespace lark
