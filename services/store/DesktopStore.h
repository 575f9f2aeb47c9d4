#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/RsaKey.h"
#include "platform/json/Json.h"
#include "runtime/core/GameObject.h"
#include "services/store/StoreService.h"

namespace lark {

// The parts of a purchase that its receipt is made of.
struct ReceiptParts {
    std::string productId;
    std::string orderId;
    std::string purchaseToken;
    std::int64_t purchaseTime = 0;  // Milliseconds since 1970.
    std::string price;              // "$0.99"
    std::int64_t priceMicros = 0;
    std::string title;
};

// A receipt as a phone store writes one: the purchase data (compact JSON, keys in the order the
// server checks them) signed by the key.
platform::Result<std::string> BuildSignedReceipt(const ReceiptParts& parts,
                                                 const platform::RsaKey& key);
// Order ids and tokens of the store's own, apart from the game's random numbers.
std::string MakeStoreId(const char* prefix);

// A purchase the store has handed over and that has not been confirmed yet.
struct UnconsumedPurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
    double price = 0;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, productId, transactionId, receipt, price);
    }
};

struct UnconsumedPurchases {
    std::vector<UnconsumedPurchase> purchases;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, purchases); }
};

// Stand-in for a phone store: the eleven products at our prices, a confirmation above everything
// (Buy delivers, Cancel fails), signed receipts, and purchases kept until they are confirmed, in
// the cache folder's "Store", which only the owner may read. The start-up answers in the next
// frame and then hands over what an earlier run left unconfirmed.
class DesktopStore final : public StoreService {
public:
    static constexpr const char* kFolder = "Store";
    static constexpr const char* kKeyFile = "StoreKey.pem";
    static constexpr const char* kPurchasesFile = "UnconsumedPurchases.json";
    // Above everything of the game's, the loading blocker too, as a phone store's own dialog is.
    static constexpr int kConfirmationOrder = 2000;

    void Initialize(const StoreConfiguration& configuration,
                    std::shared_ptr<StoreListener> listener) override;
    void InitiatePurchase(std::shared_ptr<StoreListener> listener,
                          const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    // Made at first use and kept. Null when it can be neither read nor made.
    const platform::RsaKey* Key();
    static std::filesystem::path Folder();

private:
    void Deliver(const std::weak_ptr<StoreListener>& listener, const std::string& productId);
    std::optional<UnconsumedPurchases> ReadPurchases();
    bool WritePurchases(const UnconsumedPurchases& purchases);

    std::optional<platform::RsaKey> key_;
    rt::Ref<rt::GameObject> confirmation_;
};

// The products as the desktop store sells them.
std::vector<StoreProduct> DesktopProducts(const std::vector<std::string>& ids);

}  // namespace lark
