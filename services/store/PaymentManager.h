#pragma once

#include "data/DataManager.h"
#include "framework/core/Singleton.h"

namespace lark {

// Checks and spends the player's jewels, and is the one way to the jewel shop:
//
//   if (!PaymentManager::Instance()->CheckJewel(price)) return;  // The shop's way opened.
//
// Every popup that finds the player short of jewels goes through CheckJewel or PopUpJewelShop.
class PaymentManager : public Singleton<PaymentManager> {
public:
    // Answers the balance afterwards, which is saved at once. More than the balance is an error
    // line and takes nothing.
    int SpendJewel(int jewel) {
        const int balance = DataManager::MyInfo().SpendCash(jewel);
        DataManager::UserInfo().SaveDataToTextFile();
        return balance;
    }
    // The game server keeps the balance that counts. Saved at once.
    void TakeServerBalance(int jewels) {
        DataManager::MyInfo().SetCash(jewels);
        DataManager::UserInfo().SaveDataToTextFile();
    }
    // Whether the balance holds `jewel`; when not, PopUpJewelShop.
    bool CheckJewel(int jewel);
    // Offline: the lost connection. A store that is not ready is started, and nothing opens. A
    // player who never paid meets the starter pack, with the jewel store behind it; anyone else
    // the jewel store. Each over the current popup.
    void PopUpJewelShop();
    // While the player has never paid.
    bool IsAbleToOpenStarterPack() const;
};

}  // namespace lark
