#pragma once

#include "framework/popup/DefaultPopup.h"

namespace lark {

class PopupLibrary;

// Asks the player to rate the game on its store page. Once they have gone there it is never
// offered again, on this device.
class PopUpReview final : public DefaultPopup {
public:
    // The game's page in the phone store.
    static constexpr const char* kStoreURL = "https://store.larkspire.invalid/app/larkspire";
    static constexpr const char* kReviewedKey = "PopUpReview";

    // Whether the player has not yet pressed the rating button.
    static bool ShouldOffer();

    void OnRateButton();
};

// Adds the popup's template to the lobby's library.
void RegisterPopUpReview(PopupLibrary& library);

}  // namespace lark
