#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lark {

// The phone store's purchase service, as the game meets it. A phone port installs its store's
// (IAPManager::InstallStore); the desktop has DesktopStore. Every call of a listener comes on the
// frame loop, never inside the call that caused it.

enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
// The reason's member name.
std::string_view NameOf(PurchaseFailureReason reason);

struct StoreProduct {
    std::string id;
    bool availableToPurchase = true;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
    std::string localizedPriceString;
};

// A bought product the store has handed over and that stays pending until it is confirmed.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;  // The store's unified receipt JSON.
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

struct StoreConfiguration {
    std::string publicKey;  // Base64, for the purchases' signatures. Empty: the store's own.
    std::vector<std::string> consumables;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // Also for purchases left pending by an earlier run, after the start-up.
    virtual void ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // A store may keep its listener for as long as it likes, and call it after the game has
    // dropped it.
    virtual void Initialize(const StoreConfiguration& configuration,
                            std::shared_ptr<StoreListener> listener) = 0;
    virtual void InitiatePurchase(std::shared_ptr<StoreListener> listener,
                                  const std::string& productId) = 0;
    // The purchase is consumed: the store forgets it.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

}  // namespace lark
