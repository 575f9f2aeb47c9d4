#pragma once

#include "framework/popup/DefaultPopup.h"
#include "runtime/core/Runtime.h"

namespace lark {

// Asks whether to leave the game.
class ExitPopup final : public DefaultPopup {
public:
    // Public for the popup's own button.
    void OnApplicationQuit() override { rt::Runtime::Current().RequestQuit(); }
};

}  // namespace lark
