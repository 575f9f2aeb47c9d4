/*
 * Records a press of the rating button in the device's preferences, which stops later offers, and
 * builds the popup's template with its two buttons.
 */
#include "lobby/popups/PopUpReview.h"

#include "data/DataManager.h"
#include "framework/popup/PopupTemplates.h"
#include "platform/links/LinkOpener.h"
#include "runtime/storage/Preferences.h"

namespace lark {

bool PopUpReview::ShouldOffer() {
    return !rt::Preferences::Current().Has(kReviewedKey);
}

void PopUpReview::OnRateButton() {
    const platform::Status opened = platform::OpenLink(kStoreURL);
    if (!opened) myLog.LogError("The store page was not opened: {0}", opened.error());
    // Set even when the link failed to open: the press itself ends the offers.
    rt::Preferences::Current().SetInt(kReviewedKey, 1);
    // The statistics need a user record; the key above does not.
    if (DataManager::HasUserInfo()) DataManager::StatisticInfo().ClickedReviewButton(true);
    Close();
}

void RegisterPopUpReview(PopupLibrary& library) {
    library.PopUpReview = RegisterPopup("PopUpReview", [](rt::GameObject& root) {
        auto& popup = root.Add<PopUpReview>();
        AddPopupPanel(root, "Having fun?").text = "Please rate Larkspire\nin the store!";
        AddPopupButton(popup, "Later", -200).onClick.Add({&popup, &PopUpReview::Close});
        AddPopupButton(popup, "Rate", 200).onClick.Add({&popup, &PopUpReview::OnRateButton});
    });
}

}  // namespace lark
