#pragma once

#include "data/DataManager.h"
#include "framework/core/Singleton.h"

namespace lark {

// Stand-in: spends jewels, but does not lead to the jewel shop when they run short.
class PaymentManager : public Singleton<PaymentManager> {
public:
    // Answers the balance afterwards. More than the balance is an error line and takes nothing.
    int SpendJewel(int jewel) { return DataManager::MyInfo().SpendCash(jewel); }
};

}  // namespace lark
