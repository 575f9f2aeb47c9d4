#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/store/IAPModule.h"
#include "services/store/StoreService.h"

namespace lark {

// The game's side of the phone store: readiness, price texts and one purchase at a time.
//
// Every purchase the store hands over goes to the purchase road first (SetPurchaseRoad), the
// purchase under way and those an earlier run left pending alike; the store forgets a purchase
// only once the road has taken it. The caller's callbacks then hear how the purchase under way
// ended, once.
class IAPManager {
public:
    using SuccessCallback = IAPModule::SuccessCallback;
    using FailCallback = IAPModule::FailCallback;
    // True once the purchase is safely the game's: the store may forget it. False leaves it
    // pending, to be offered again by RetryPending or after the next start-up.
    using Road = std::function<bool(const IAPModule::IAPSuccessResult&)>;

    // Starts the store connection, unless one is ready. A start under way is dropped, and only
    // the answer of the one in use counts.
    static void Initialize();
    static bool IsReady();

    // Of a registered product, once the store has answered; otherwise "none", 0, "" and "Title"
    // (no store yet) or "" (a store that has not answered).
    static std::string GetProductMoneyString(const std::string& productId);
    static double GetProductPrice(const std::string& productId);
    static std::string GetProductCurrencyCode(const std::string& productId);
    static std::string GetProductTitle(const std::string& productId);

    // Buys one product. A product that is not registered, or a store that is not ready, fails at
    // once with an error line. A second purchase replaces the first one's callbacks.
    static void PurchaseItem(const std::string& productId, SuccessCallback success,
                             FailCallback fail);

    static void SetPurchaseRoad(Road road);
    // Offers the purchases that the road left pending once more.
    static void RetryPending();

    // Returns the store installed before. Null goes back to the desktop's.
    static StoreService* InstallStore(StoreService* store);
    static StoreService& Store();

private:
    static void OnInitializeResult(const IAPModule::IAPModule* adapter, bool result);
    static void OnAnyPurchase(const IAPModule::IAPSuccessResult& result);
};

}  // namespace lark
