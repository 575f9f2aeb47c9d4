#pragma once

#include "data/DataManager.h"
#include "framework/core/Singleton.h"

namespace lark {

// Spends the player's jewels. Stand-in: when they run short it shows the jewel shop's template,
// which is a notice until the shop is built.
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
    // Whether the balance holds `jewel`; when not, the way to the jewel shop opens over the
    // current popup.
    bool CheckJewel(int jewel);
};

}  // namespace lark
