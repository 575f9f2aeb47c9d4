/*
 * Ties an element's close action to the back key, keeping a copy so that the same target can be
 * taken off the list later.
 */
#include "framework/ui/UIObject.h"

#include <utility>

#include "framework/ui/BackButtonHandler.h"

namespace lark {

void UIObject::RegisterCloseButtonEvent(rt::Delegate<> onCloseEvent) {
    // Stored even when empty; RemoveEvent ignores an empty action.
    onCloseEvent_ = std::move(onCloseEvent);
    if (!onCloseEvent_) {
        rt::LogError("onCloseEvent == null");
    } else if (auto* handler = BackButtonHandler::Instance()) {
        handler->RegisterEvent(onCloseEvent_);
    }
}

void UIObject::RemoveCloseButtonEvent() {
    if (BackButtonHandler::HasInstance()) BackButtonHandler::Instance()->RemoveEvent(onCloseEvent_);
}

}  // namespace lark
