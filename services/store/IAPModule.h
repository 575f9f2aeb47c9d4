/*
 * Declares how the outcome of a purchase is read, and two ways to get one: a base class that
 * answers by itself and an adapter that works over a StoreService. Outcomes reach the callbacks as
 * abstract types, so IAPManager can treat a fresh delivery and a stored purchase alike. The
 * adapter is both the module that IAPManager calls and the listener that the store calls; the
 * product list and the callbacks link the two sides.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/store/StoreService.h"

namespace lark::IAPModule {

class IAPSuccessResult {
public:
    virtual ~IAPSuccessResult() = default;
    virtual std::string GetReceipt() const = 0;
    virtual std::string GetIsoCurrencyCode() const = 0;
    virtual double GetLocalizedPrice() const = 0;
    virtual std::string GetProductID() const = 0;
    // The store's id of this purchase, by which it is confirmed.
    virtual std::string GetTransactionID() const = 0;
};

class IAPFailResult {
public:
    virtual ~IAPFailResult() = default;
    virtual std::string GetReason() const = 0;
};

using SuccessCallback = std::function<void(const IAPSuccessResult*)>;
using FailCallback = std::function<void(const IAPFailResult&)>;

// Owns its copy of the purchase, so it stays valid after the store's own is gone.
class StoreIAPSuccessInfo final : public IAPSuccessResult {
public:
    explicit StoreIAPSuccessInfo(StorePurchase purchase) : purchase_(std::move(purchase)) {}

    std::string GetReceipt() const override { return purchase_.receipt; }
    std::string GetIsoCurrencyCode() const override { return purchase_.isoCurrencyCode; }
    double GetLocalizedPrice() const override { return purchase_.localizedPrice; }
    std::string GetProductID() const override { return purchase_.productId; }
    std::string GetTransactionID() const override { return purchase_.transactionId; }

private:
    StorePurchase purchase_;
};

// The product can be read only through this type; a FailCallback sees IAPFailResult, which gives
// just the reason.
class StoreIAPFailInfo final : public IAPFailResult {
public:
    StoreIAPFailInfo(std::string product, PurchaseFailureReason reason)
        : product_(std::move(product)), reason_(reason) {}

    std::string GetReason() const override { return std::string(NameOf(reason_)); }
    const std::string& product() const { return product_; }

private:
    std::string product_;
    PurchaseFailureReason reason_;
};

// Answers without any store: ready at once, no prices, every purchase a success without a result.
class IAPModule {
public:
    virtual ~IAPModule() = default;

    // Public, as IAPManager clears callbackIAPFail itself when a purchase succeeds. The base
    // class's own methods leave these three alone and call what they are given.
    std::function<void(bool)> handlerInitCompleted;
    SuccessCallback callbackIAPSuccess;
    FailCallback callbackIAPFail;

    virtual void Initialize(std::function<void(bool)> completion);
    virtual std::string GetProductPriceString(const std::string& productId) const;
    virtual double GetProductPrice(const std::string& productId) const;
    virtual std::string GetProductCurrencyCode(const std::string& productId) const;
    virtual std::string GetProductTitle(const std::string& productId) const;
    virtual void PurchaseItem(const std::string& productId, SuccessCallback success,
                              FailCallback fail);
};

// Over the installed store service, whose listener it is.
class IAPStoreAdapter final : public IAPModule,
                              public StoreListener,
                              public std::enable_shared_from_this<IAPStoreAdapter> {
public:
    // Keeps a reference, so the store must outlive the adapter's use of it. A shared_ptr must own
    // the adapter before Initialize or PurchaseItem, whose shared_from_this throws
    // std::bad_weak_ptr otherwise.
    explicit IAPStoreAdapter(StoreService& store) : store_(store) {}

    void Initialize(std::function<void(bool)> completion) override;
    std::string GetProductPriceString(const std::string& productId) const override;
    double GetProductPrice(const std::string& productId) const override;
    std::string GetProductCurrencyCode(const std::string& productId) const override;
    std::string GetProductTitle(const std::string& productId) const override;
    void PurchaseItem(const std::string& productId, SuccessCallback success,
                      FailCallback fail) override;

    void OnInitializeFailed(InitializationFailureReason reason) override;
    // Hands the purchase on; the store confirms it when IAPManager says so.
    void ProcessPurchase(const StorePurchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;
    void OnInitialized(const std::vector<StoreProduct>& products) override;

    // IAPManager calls this once the road has taken the purchase; ProcessPurchase itself confirms
    // nothing.
    void Confirm(const std::string& transactionId) { store_.ConfirmPendingPurchase(transactionId); }
    bool HasController() const { return hasController_; }

    // Every purchase the store hands over; the one under way also reaches callbackIAPSuccess.
    std::function<void(const IAPSuccessResult&)> onAnyPurchase;

private:
    const StoreProduct* Find(const std::string& productId) const;

    StoreService& store_;
    // A copy of what the store listed, so lookups need no further call to it.
    std::vector<StoreProduct> products_;
    // False until OnInitialized; a failed start does not set it, so Find goes on answering null.
    bool hasController_ = false;
};

}  // namespace lark::IAPModule
