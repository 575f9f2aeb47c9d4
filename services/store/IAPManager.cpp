/*
 * Sells one asked-for product at a time through an adapter over the store, with the progress kept
 * in the one State that Current returns. Initialize builds the adapter, and its answer sets
 * isReady, without which PurchaseItem fails at once. A delivery comes back through OnAnyPurchase,
 * which offers it to the road by Take and then calls the waiting success callback; a failure comes
 * back through the lambda that PurchaseItem gave the adapter. What the road refuses waits in
 * pending for RetryPending.
 */
#include "services/store/IAPManager.h"

#include <map>
#include <utility>

#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "services/analytics/AppEventManager.h"
#include "services/store/DesktopStore.h"
#include "services/store/ProductList.h"

namespace lark {
namespace {

struct State {
    bool isReady = false;
    std::shared_ptr<IAPModule::IAPStoreAdapter> iapModule;
    IAPManager::SuccessCallback OnIapSuccessed;
    IAPManager::FailCallback OnIapFailed;
    std::string productUnderWay;
    IAPManager::Road road;
    // Purchases the road has not taken yet, by transaction.
    std::map<std::string, StorePurchase> pending;
};

State& Current() {
    static State& state = rt::Static<State>();
    return state;
}

// Like the device, the store outlives a runtime.
StoreService*& Installed() {
    // Not owned: whoever installs a store keeps it alive while it is installed or an adapter still
    // refers to it.
    static StoreService* installed = nullptr;
    return installed;
}

constexpr const char* kNoStore = "none";

void ReportStep(IAP_PURCHASE_STEP step, const std::string& productId) {
    AppEventManager::AppEvent_PURCHASE_STEP(productId, step, -1, "");
}

// Shows a stored purchase as a result without copying it. The StorePurchase must outlive it, as
// the copied map in RetryPending does.
class PendingPurchase final : public IAPModule::IAPSuccessResult {
public:
    explicit PendingPurchase(const StorePurchase& purchase) : purchase_(purchase) {}
    std::string GetReceipt() const override { return purchase_.receipt; }
    std::string GetIsoCurrencyCode() const override { return purchase_.isoCurrencyCode; }
    double GetLocalizedPrice() const override { return purchase_.localizedPrice; }
    std::string GetProductID() const override { return purchase_.productId; }
    std::string GetTransactionID() const override { return purchase_.transactionId; }

private:
    const StorePurchase& purchase_;
};

// Whether the road has taken the purchase.
bool Take(const IAPModule::IAPSuccessResult& result) {
    State& state = Current();
    // With no road set, a purchase is kept just like a refused one. The transaction is the key, so
    // one refused twice replaces its entry.
    if (!state.road || !state.road(result)) {
        state.pending[result.GetTransactionID()] = {
            result.GetProductID(), result.GetTransactionID(), result.GetReceipt(),
            result.GetIsoCurrencyCode(), result.GetLocalizedPrice()};
        return false;
    }
    state.pending.erase(result.GetTransactionID());
    // Confirmed last, since the store may forget a purchase from then on.
    if (state.iapModule) state.iapModule->Confirm(result.GetTransactionID());
    return true;
}

}  // namespace

StoreService* IAPManager::InstallStore(StoreService* store) {
    return std::exchange(Installed(), store);
}

StoreService& IAPManager::Store() {
    static DesktopStore& desktop = rt::Static<DesktopStore>();
    return Installed() ? *Installed() : desktop;
}

void IAPManager::Initialize() {
    State& state = Current();
    if (state.iapModule && state.isReady) return;
    state.isReady = false;
    state.iapModule = std::make_shared<IAPModule::IAPStoreAdapter>(Store());
    // Only compared in OnInitializeResult, never dereferenced. A shared_ptr in the lambda would
    // make the adapter own itself through handlerInitCompleted.
    const IAPModule::IAPModule* adapter = state.iapModule.get();
    // Set before the start, so that purchases left from an earlier run find it when the store
    // hands them over.
    state.iapModule->onAnyPurchase = &IAPManager::OnAnyPurchase;
    state.iapModule->Initialize([adapter](bool result) { OnInitializeResult(adapter, result); });
}

void IAPManager::OnInitializeResult(const IAPModule::IAPModule* adapter, bool result) {
    State& state = Current();
    // An adapter dropped meanwhile may still answer: its store is not the one in use.
    if (state.iapModule.get() != adapter) return;
    rt::Log("IAPManager init result : {0}", result ? "True" : "False");
    state.isReady = result;
}

bool IAPManager::IsReady() {
    return Current().isReady;
}

std::string IAPManager::GetProductMoneyString(const std::string& productId) {
    const State& state = Current();
    if (!IsRegisteredProduct(productId)) return kNoStore;
    return state.iapModule ? state.iapModule->GetProductPriceString(productId) : kNoStore;
}

double IAPManager::GetProductPrice(const std::string& productId) {
    const State& state = Current();
    if (!IsRegisteredProduct(productId)) return 0;
    return state.iapModule ? state.iapModule->GetProductPrice(productId) : 0;
}

std::string IAPManager::GetProductCurrencyCode(const std::string& productId) {
    const State& state = Current();
    if (!IsRegisteredProduct(productId)) return {};
    return state.iapModule ? state.iapModule->GetProductCurrencyCode(productId) : "";
}

std::string IAPManager::GetProductTitle(const std::string& productId) {
    const State& state = Current();
    if (!IsRegisteredProduct(productId)) return "Title";
    return state.iapModule ? state.iapModule->GetProductTitle(productId) : "Title";
}

void IAPManager::PurchaseItem(const std::string& productId, SuccessCallback success,
                              FailCallback fail) {
    State& state = Current();
    ReportStep(IAP_PURCHASE_STEP::IAP_REQUEST, productId);
    // Leaves State untouched, so a purchase already under way keeps its callbacks when a later
    // call is turned away.
    const auto failAtOnce = [&](PurchaseFailureReason reason) {
        ReportStep(IAP_PURCHASE_STEP::IAP_FAIL, productId);
        if (fail) fail(IAPModule::StoreIAPFailInfo(productId, reason));
    };
    if (!IsRegisteredProduct(productId)) {
        rt::LogError("\"{0}\" is no product of the store's", productId);
        return failAtOnce(PurchaseFailureReason::ProductUnavailable);
    }
    if (!state.iapModule || !state.isReady) {
        rt::LogError("The store is not ready to sell {0}", productId);
        return failAtOnce(PurchaseFailureReason::PurchasingUnavailable);
    }
    state.OnIapSuccessed = std::move(success);
    state.OnIapFailed = std::move(fail);
    state.productUnderWay = productId;
    // The success callback passed down is empty, as a delivery arrives through OnAnyPurchase. The
    // id is captured by copy because the lambda is kept after this call returns.
    state.iapModule->PurchaseItem(productId, {}, [productId](const IAPModule::IAPFailResult& r) {
        State& current = Current();
        ReportStep(IAP_PURCHASE_STEP::IAP_FAIL, productId);
        // State is cleared before the callback runs, so one that buys again at once does not have
        // its new callbacks wiped.
        current.OnIapSuccessed = {};
        current.productUnderWay.clear();
        if (FailCallback failed = std::exchange(current.OnIapFailed, {})) failed(r);
    });
}

void IAPManager::OnAnyPurchase(const IAPModule::IAPSuccessResult& result) {
    State& state = Current();
    // Settled before the road runs. With product A under way, a leftover purchase of product B
    // goes to the road alone, and the callbacks for A keep waiting.
    const bool underWay =
        !state.productUnderWay.empty() && state.productUnderWay == result.GetProductID();
    if (underWay) ReportStep(IAP_PURCHASE_STEP::IAP_SUCCES, result.GetProductID());
    Take(result);
    if (!underWay) return;
    state.productUnderWay.clear();
    state.OnIapFailed = {};
    // Dropped so that a late failure cannot report IAP_FAIL for a purchase that has succeeded.
    if (state.iapModule) state.iapModule->callbackIAPFail = {};
    if (SuccessCallback succeeded = std::exchange(state.OnIapSuccessed, {})) succeeded(&result);
}

void IAPManager::SetPurchaseRoad(Road road) {
    Current().road = std::move(road);
}

void IAPManager::RetryPending() {
    State& state = Current();
    // Copied: taking one changes the list.
    const std::map<std::string, StorePurchase> pending = state.pending;
    // One refused again is put back under the same transaction: of two pending, with one taken,
    // one stays. No purchase callbacks run here.
    for (const auto& [transaction, purchase] : pending) Take(PendingPurchase(purchase));
}

}  // namespace lark
