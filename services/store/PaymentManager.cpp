#include "services/store/PaymentManager.h"

#include "framework/popup/PopupManager.h"

namespace lark {

bool PaymentManager::CheckJewel(int jewel) {
    if (DataManager::HasUserInfo() && DataManager::MyInfo().IsEnoughToSpendCash(jewel)) return true;
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpJewelStore);
    return false;
}

}  // namespace lark
