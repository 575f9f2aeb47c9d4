#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/RsaKey.h"
#include "services/store/DesktopStore.h"
#include "services/store/IAPManager.h"
#include "services/store/StoreService.h"

namespace lark::test {

// The game's store for as long as it exists. Each start-up and purchase answers as told: at once
// (in the next frame) by default, or not until Answer... is called. Receipts are signed by one key
// of the process (Key()), which GameServerDouble checks against.
class FakeStore final : public StoreService {
public:
    enum class Start { Success, Fail, Silent };
    enum class Outcome { Success, Failure, Cancel, Pending };

    FakeStore() : previous_(IAPManager::InstallStore(this)) {}
    ~FakeStore() override { IAPManager::InstallStore(previous_); }
    FakeStore(const FakeStore&) = delete;
    FakeStore& operator=(const FakeStore&) = delete;

    static const platform::RsaKey& Key() {
        static const platform::RsaKey key = *platform::RsaKey::Generate();
        return key;
    }

    void Initialize(const StoreConfiguration& configuration,
                    std::shared_ptr<StoreListener> listener) override {
        ++starts;
        configured = configuration;
        starting.push_back(listener);
        if (start == Start::Silent) return;
        AnswerStart(starting.size() - 1, start == Start::Success);
    }

    // The start-up asked for as `index` (0 the first) answers in the next frame.
    void AnswerStart(std::size_t index, bool success) {
        rt::OnNextFrame(nullptr, [this, heard = starting.at(index), success] {
            if (success) {
                heard->OnInitialized(DesktopProducts(configured.consumables));
                for (const StorePurchase& purchase : unconfirmed) heard->ProcessPurchase(purchase);
            } else {
                heard->OnInitializeFailed(startFailure);
            }
        });
    }

    void InitiatePurchase(std::shared_ptr<StoreListener> listener,
                          const std::string& productId) override {
        asked.push_back(productId);
        lastListener = listener;
        const Outcome outcome = outcomes.empty() ? Outcome::Success : outcomes.front();
        if (!outcomes.empty()) outcomes.pop_front();
        if (outcome == Outcome::Pending) return;
        rt::OnNextFrame(nullptr, [this, listener, productId, outcome] {
            Answer(listener, productId, outcome);
        });
    }

    // Answers the purchase left pending.
    void Answer(Outcome outcome) { Answer(lastListener, asked.back(), outcome); }

    void ConfirmPendingPurchase(const std::string& transactionId) override {
        confirmed.push_back(transactionId);
        std::erase_if(unconfirmed,
                      [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    }

    // Hands the purchase over as one left by an earlier run.
    void HandOver(const StorePurchase& purchase) {
        if (!starting.empty()) starting.back()->ProcessPurchase(purchase);
    }

    // A purchase of the product as the store would hand it over, signed.
    static StorePurchase MakePurchase(const std::string& productId,
                                      const std::string& orderId = MakeStoreId("GPA.")) {
        const ReceiptParts parts{productId,         orderId, MakeStoreId("token."),
                                 1'700'000'000'000, "$0.99", 990'000,
                                 productId};
        return {productId, parts.purchaseToken, *BuildSignedReceipt(parts, Key()), "USD", 0.99};
    }

    Start start = Start::Success;
    InitializationFailureReason startFailure = InitializationFailureReason::PurchasingUnavailable;
    std::deque<Outcome> outcomes;  // Of the next purchases; then successes.
    int starts = 0;
    StoreConfiguration configured;
    // Kept, as a phone store keeps its listeners.
    std::vector<std::shared_ptr<StoreListener>> starting;
    std::vector<std::string> asked;
    std::vector<std::string> confirmed;
    std::vector<StorePurchase> unconfirmed;  // Handed over at each start-up.
    std::vector<StorePurchase> delivered;

private:
    void Answer(const std::shared_ptr<StoreListener>& heard, const std::string& productId,
                Outcome outcome) {
        if (outcome == Outcome::Success) {
            StorePurchase purchase = MakePurchase(productId);
            unconfirmed.push_back(purchase);
            delivered.push_back(purchase);
            heard->ProcessPurchase(purchase);
        } else {
            heard->OnPurchaseFailed(productId, outcome == Outcome::Cancel
                                                   ? PurchaseFailureReason::UserCancelled
                                                   : PurchaseFailureReason::PaymentDeclined);
        }
    }

    std::shared_ptr<StoreListener> lastListener;
    StoreService* previous_;
};

}  // namespace lark::test
