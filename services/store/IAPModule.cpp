/*
 * Gives fixed answers where there is no store, and otherwise carries calls and answers between
 * IAPManager and a StoreService. The adapter's Initialize names the products and makes it the
 * store's listener; OnInitialized keeps the product list, which Find then searches for the price,
 * currency and title getters. A purchase goes down through PurchaseItem and comes back either as
 * ProcessPurchase, which calls onAnyPurchase, or as OnPurchaseFailed, which calls callbackIAPFail.
 */
#include "services/store/IAPModule.h"

#include <algorithm>

#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "services/store/ProductList.h"

namespace lark {

std::string_view NameOf(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        // There is no default case, so a compiler can warn about a reason left without a name. A
        // value outside the enum ends as "Unknown" too.
        case PurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

namespace IAPModule {

void IAPModule::Initialize(std::function<void(bool)> completion) {
    if (completion) completion(true);
}

std::string IAPModule::GetProductPriceString(const std::string&) const {
    return "none";
}

double IAPModule::GetProductPrice(const std::string&) const {
    return 0;
}

std::string IAPModule::GetProductCurrencyCode(const std::string&) const {
    return {};
}

std::string IAPModule::GetProductTitle(const std::string&) const {
    return "Title";
}

void IAPModule::PurchaseItem(const std::string&, SuccessCallback success, FailCallback) {
    // There is no purchase to describe, so a success callback has to allow for null.
    if (success) success(nullptr);
}

void IAPStoreAdapter::Initialize(std::function<void(bool)> completion) {
    // Kept before the store starts, so even an answer given inside store_.Initialize finds it.
    handlerInitCompleted = std::move(completion);
    StoreConfiguration configuration;
    for (const JewelPack& pack : kJewelPacks) configuration.consumables.emplace_back(pack.id);
    for (const std::string_view id : kPackageIds) configuration.consumables.emplace_back(id);
    store_.Initialize(configuration, shared_from_this());
}

// Null until the store has answered, and for an id it did not list; the getters then give their
// fallbacks. The pointer holds only until OnInitialized replaces the list.
const StoreProduct* IAPStoreAdapter::Find(const std::string& productId) const {
    if (!hasController_) return nullptr;
    const auto found = std::ranges::find(products_, productId, &StoreProduct::id);
    return found == products_.end() ? nullptr : &*found;
}

std::string IAPStoreAdapter::GetProductPriceString(const std::string& productId) const {
    const StoreProduct* product = Find(productId);
    return product ? product->localizedPriceString : "none";
}

double IAPStoreAdapter::GetProductPrice(const std::string& productId) const {
    const StoreProduct* product = Find(productId);
    return product ? product->localizedPrice : 0;
}

std::string IAPStoreAdapter::GetProductCurrencyCode(const std::string& productId) const {
    const StoreProduct* product = Find(productId);
    return product ? product->isoCurrencyCode : "";
}

std::string IAPStoreAdapter::GetProductTitle(const std::string& productId) const {
    const StoreProduct* product = Find(productId);
    return product ? product->localizedTitle : "";
}

void IAPStoreAdapter::PurchaseItem(const std::string& productId, SuccessCallback success,
                                   FailCallback fail) {
    callbackIAPSuccess = std::move(success);
    callbackIAPFail = std::move(fail);
    store_.InitiatePurchase(shared_from_this(), productId);
}

void IAPStoreAdapter::OnInitialized(const std::vector<StoreProduct>& products) {
    products_ = products;
    // Set before the completion runs, so that the completion can already ask for prices.
    hasController_ = true;
    for (const StoreProduct& product : products_) {
        // Left out of the log only; Find still returns such a product.
        if (!product.availableToPurchase) continue;
        rt::Log("{0} - {1} - {2} - {3} - {4}", product.localizedTitle, product.localizedDescription,
                product.isoCurrencyCode, rt::Format("{0}", product.localizedPrice),
                product.localizedPriceString);
    }
    if (handlerInitCompleted) handlerInitCompleted(true);
}

void IAPStoreAdapter::OnInitializeFailed(InitializationFailureReason reason) {
    rt::LogError("Billing failed to initialize!");
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            rt::Log("Billing disabled!");
            break;
        case InitializationFailureReason::NoProductsAvailable:
            rt::Log("No products available for purchase!");
            break;
        case InitializationFailureReason::AppNotKnown:
            rt::LogError("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
    // The reason changes just the log lines; the completion hears false for each of them.
    if (handlerInitCompleted) handlerInitCompleted(false);
}

void IAPStoreAdapter::ProcessPurchase(const StorePurchase& purchase) {
    // Lives until this method returns, so a handler that needs the purchase later must copy its
    // fields, as Take does for the ones it keeps pending.
    const StoreIAPSuccessInfo result(purchase);
    if (onAnyPurchase) onAnyPurchase(result);
}

void IAPStoreAdapter::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    // Answered once: a later failure belongs to no purchase of the game's.
    if (FailCallback fail = std::exchange(callbackIAPFail, {})) {
        // Both callbacks are cleared before the failure is told, so a new purchase started from
        // inside it keeps its own.
        callbackIAPSuccess = {};
        fail(StoreIAPFailInfo(productId, reason));
    }
}

}  // namespace IAPModule
}  // namespace lark
