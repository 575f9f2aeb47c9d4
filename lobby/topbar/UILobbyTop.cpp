/*
 * Shows the jewel balance with grouped digits and rewrites it whenever the cash observer fires.
 */
#include "lobby/topbar/UILobbyTop.h"

#include "data/DataManager.h"
#include "runtime/ui/Text.h"
#include "services/store/PaymentManager.h"

namespace lark {

std::string GroupDigits(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right, so that earlier insertions do not shift later positions: 1234567
    // becomes 1234,567 at k = 4 and 1,234,567 at k = 1.
    for (int k = static_cast<int>(digits.size()) - 3; k > 0; k -= 3) digits.insert(k, ",");
    return value < 0 ? "-" + digits : digits;
}

void UILobbyTop::AddDataObserver() {
    // Without player data nothing is subscribed, and the counter follows the balance only after a
    // later call.
    if (!DataManager::HasUserInfo()) return;
    DataManager::MyInfo().myCashObserver.Subscribe({this, [this](int) { SetMyJewel(); }});
}

void UILobbyTop::SetMyJewel() {
    if (txtJewel && DataManager::HasUserInfo()) {
        txtJewel->text = GroupDigits(DataManager::MyInfo().GetCash());
    }
}

void UILobbyTop::OpenJewelStore() {
    PaymentManager::Instance()->PopUpJewelShop();
}

}  // namespace lark
