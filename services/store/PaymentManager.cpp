/*
 * Tells whether the player can afford a price and, when not, picks what comes next from the
 * connection, the store's readiness and whether the player has ever paid.
 */
#include "services/store/PaymentManager.h"

#include "framework/popup/PopupManager.h"
#include "platform/device/Device.h"
#include "services/store/IAPManager.h"

namespace lark {

bool PaymentManager::CheckJewel(int jewel) {
    // Without user info the balance is not asked for, and the answer is false. Nothing is spent
    // here.
    if (DataManager::HasUserInfo() && DataManager::MyInfo().IsEnoughToSpendCash(jewel)) return true;
    PopUpJewelShop();
    return false;
}

void PaymentManager::PopUpJewelShop() {
    PopupManager& popups = *PopupManager::Instance();
    if (!platform::Device::Current().IsNetworkReachable()) {
        popups.ShowPopup(&PopupLibrary::PopUpConnectionLost);
        return;
    }
    if (!IAPManager::IsReady()) {
        IAPManager::Initialize();
        // The start is not waited for; the shop opens only when asked for again with the store
        // ready.
        return;
    }
    if (IsAbleToOpenStarterPack()) {
        popups.ShowPopup(&PopupLibrary::PopUpStaterPack);
        popups.ShowPopup(&PopupLibrary::PopUpJewelStore, true);
        return;
    }
    popups.ShowPopup(&PopupLibrary::PopUpJewelStore);
}

bool PaymentManager::IsAbleToOpenStarterPack() const {
    return DataManager::HasUserInfo() && DataManager::StatisticInfo().isPaymentUser == 0;
}

}  // namespace lark
