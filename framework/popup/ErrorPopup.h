/*
 * Shows a popup with an error text and an optional action for its closing.
 */
#pragma once

#include <string>
#include <utility>

#include "framework/popup/DefaultPopup.h"
#include "runtime/ui/Text.h"

namespace lark {

class ErrorPopup final : public DefaultPopup {
public:
    rt::Ref<rt::Text> errorMessage;

    void SetErrorMessage(std::string message, rt::Delegate<> onClose = {}) {
        errorMessage->text = std::move(message);
        // Without `onClose` this clears the previous action.
        SetPopupClosedAction(std::move(onClose));
    }
};

}  // namespace lark
