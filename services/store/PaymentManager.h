#pragma once

#include "data/DataManager.h"
#include "framework/core/Singleton.h"

namespace lark {

// Stand-in: spends jewels, but does not lead to the jewel shop when they run short.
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
};

}  // namespace lark
