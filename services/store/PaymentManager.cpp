#include "services/store/PaymentManager.h"

#include "framework/popup/PopupManager.h"

namespace lark {

bool PaymentManager::CheckJewel(int jewel) {
    if (DataManager::HasUserInfo() && DataManager::MyInfo().IsEnoughToSpendCash(jewel)) return true;
    PopUpJewelShop();
    return false;
}

void PaymentManager::PopUpJewelShop() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpJewelStore);
}

bool PaymentManager::IsAbleToOpenStarterPack() const {
    return DataManager::HasUserInfo() && DataManager::StatisticInfo().isPaymentUser == 0;
}

}  // namespace lark
