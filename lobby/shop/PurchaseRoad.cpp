/*
 * Takes purchases from the store, has the server check them and grants what was bought. Take looks
 * up the order's digest in the player's record, sends the check and, through takeLocally, records
 * the order: as Granted with its goods at once, or as Checking. The answer comes back through
 * OnDelivered or OnRefused to TakeAnswer and Settle, which finds the order by the same digest and
 * moves it from Checking to Granted or Refused. Until Open, purchases stay with the store and
 * answers wait in answersBeforeLogin_.
 */
#include "lobby/shop/PurchaseRoad.h"

#include <limits>

#include "data/DataManager.h"
#include "data/ItemIds.h"
#include "data/player/LifeSystem.h"
#include "lobby/topbar/UILobbyMain.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/Replies.h"
#include "net/records/Requests.h"
#include "platform/md5/Md5.h"
#include "runtime/time/Timer.h"
#include "services/analytics/AppEventManager.h"
#include "services/store/AOSReceipt.h"
#include "services/store/IAPManager.h"
#include "services/store/ProductList.h"

namespace lark {
namespace {

std::string Digest(const std::string& orderId) {
    platform::Md5 md5;
    md5.Update(orderId);
    return md5.Finish();
}

bool GrantsOnAnswer(const std::string& productId) {
    // Piggy bank products share a prefix, so they are matched by their start; the offer has a
    // single id.
    return productId == kSpecialOfferId || productId.starts_with(kPiggyBankId);
}

// The pointer goes into purchaseOrders, so it holds only until Record next adds or drops an entry.
// Null means the order was never recorded, or has fallen out of the kept list.
PurchaseOrder* FindOrder(const std::string& order) {
    for (PurchaseOrder& kept : DataManager::StatisticInfo().purchaseOrders) {
        if (kept.order == order) return &kept;
    }
    return nullptr;
}

std::optional<std::string> OrderOf(const lark::Net_Purchase_HardCurrency& check) {
    // Reads the order id from the check's own purchase data and digests it as Take does, so that
    // the answer finds the same entry.
    const auto data = ReceiptSignedData::FromJson(check.purchase_data);
    if (!data) return std::nullopt;
    return Digest(data->orderId);
}

void AddItems(int iid, int count) {
    DataManager::MyInfo().UpdateReward(iid, count);
}

// Jewel packs and the starter pack.
void GrantAtOnce(const std::string& productId) {
    UserStatisticInfo& statistics = DataManager::StatisticInfo();
    if (const std::optional<int> jewels = JewelsOfPack(productId)) {
        DataManager::MyInfo().EarnCash(*jewels);
    } else {
        // A product without a jewel amount gets the starter pack: 2 hammers, 2 wilds and 1000
        // jewels.
        AddItems(static_cast<int>(Enum_ItemIID::Hammer), PurchaseRoad::kStarterPackHammers);
        AddItems(static_cast<int>(BOOSTER_IID::WILD), PurchaseRoad::kStarterPackWilds);
        DataManager::MyInfo().EarnCash(PurchaseRoad::kStarterPackJewels);
        statistics.boughtStartPack = 1;
    }
    statistics.isPaymentUser = 1;
}

// Piggy banks and the special offer, once the server has accepted them.
void GrantAccepted(const PurchaseOrder& order) {
    DataManager::StatisticInfo().UpdatePurchaseInfo(order.jewels);
    AppEventManager::AppEvent_PURCHASES(order.jewels);
    rt::Log("서버에서 받은 값으로 보상 주도록 수정");
    DataManager::MyInfo().EarnCash(order.jewels);
    if (order.productId == kSpecialOfferId) {
        AddItems(static_cast<int>(Enum_ItemIID::Hammer), PurchaseRoad::kOfferHammers);
        LifeSystem::Instance()->AddUnlimitedLife(PurchaseRoad::kOfferUnlimitedLifeSeconds);
    } else {
        PiggyBankInfo::ClearIsFirstFullCache();
        PiggyBankInfo& bank = DataManager::ContentsDataInfo().PiggyBankInfo();
        bank.piggyBankData.piggySavedCoin = 0;
        bank.piggyBankSaveCountObsever.Set(0);
    }
}

// The amount is read when the order is recorded and kept in it, so the grant pays that number even
// if the bank's need changes before the answer.
int JewelsOnAnswer(const std::string& productId) {
    if (productId == kSpecialOfferId) return PurchaseRoad::kOfferJewels;
    return DataManager::ContentsDataInfo().PiggyBankInfo().piggyBankData.piggyNeedCoin;
}

void Save() {
    DataManager::UserInfo().SaveDataToTextFile();
}

}  // namespace

bool IsAcceptedPurchase(const std::string& reply) {
    const auto read = platform::json::Read<Net_Purchase_HardCurrencyResult>(reply);
    // An unreadable reply counts as not accepted, like one whose result or isSuccess is false.
    return read && read->result && read->data.isSuccess;
}

void PurchaseRoad::Awake() {
    IAPManager::SetPurchaseRoad([](const IAPModule::IAPSuccessResult& purchase) {
        // Without a road the purchase is reported as not taken, which leaves it with the store.
        return PurchaseRoad::HasInstance() && PurchaseRoad::Instance()->Take(purchase);
    });
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    core.delivered.Add({this, &PurchaseRoad::OnDelivered});
    core.refused.Add({this, &PurchaseRoad::OnRefused});
}

void PurchaseRoad::Open() {
    // Set first: Take turns purchases away while the road is closed, so a retry before this would
    // bring nothing. The exchange empties the list, so each waiting answer is settled once.
    isOpen_ = true;
    for (const Answer& answer : std::exchange(answersBeforeLogin_, {})) Settle(answer, true);
    IAPManager::RetryPending();
}

void PurchaseRoad::Record(PurchaseOrder order) {
    std::vector<PurchaseOrder>& orders = DataManager::StatisticInfo().purchaseOrders;
    orders.push_back(std::move(order));
    // With 64 kept, a 65th pushes out the oldest, which FindOrder then no longer knows.
    if (orders.size() > kOrdersKept) orders.erase(orders.begin());
}

bool PurchaseRoad::Take(const IAPModule::IAPSuccessResult& purchase) {
    if (!isOpen_ || !DataManager::HasUserInfo()) return false;
    const std::string productId = purchase.GetProductID();
    const std::string receipt = purchase.GetReceipt();
    const AOSReceipt parsed(receipt);
    const std::optional<ReceiptSignedData> signedData = parsed.GetSignedData();
    // A popup that waits for a check that is not sent hears that none came.
    const auto noCheck = [this, productId] {
        // Put off to the next frame, so listeners hear it after Take has returned.
        rt::OnNextFrame(this, [this, productId] { checkAnswered.Invoke(productId, false, false); });
    };
    if (!signedData || !IsRegisteredProduct(productId)) {
        rt::LogError("A purchase of {0} that no server can check stays with the store", productId);
        noCheck();
        return false;
    }
    const std::string order = Digest(signedData->orderId);
    if (FindOrder(order)) {
        noCheck();
        return true;  // Taken before: the store may forget it now.
    }

    const bool atOnce = !GrantsOnAnswer(productId);
    const auto takeLocally = [productId, order, atOnce, this] {
        // Tested again, so that a second run cannot record or grant the order twice.
        if (FindOrder(order)) return;
        // Goods granted at once are recorded with 0 jewels; the others store the amount owed and
        // wait as Checking.
        Record({order, productId, atOnce ? 0 : JewelsOnAnswer(productId),
                atOnce ? PurchaseOrder::Granted : PurchaseOrder::Checking});
        if (atOnce) GrantAtOnce(productId);
        Save();
        if (!atOnce) return;
        UILobbyMain::UpdateTopUIInfo();
        granted.Invoke(productId);
    };
    // A check kept by a run that ended before its grant.
    const std::string json = signedData->Json();
    const bool kept = NetworkClient::Instance()->networkCore().IsAnyUnsent(
        [&json](const NetEvent& request) {
            const auto* check = request.As<lark::Net_Purchase_HardCurrency>();
            return check && check->purchase_data == json;
        },
        std::numeric_limits<int>::min());
    // The kept check is still waiting to be sent, so no second one is made; the order is recorded
    // now if the earlier run did not get that far.
    if (kept) {
        takeLocally();
        noCheck();
        return true;
    }
    NetworkMessageFunctions::Net_Purchase_HardCurrency(
        productId, IsPackage(productId) ? Enum_PurchaseType::package : Enum_PurchaseType::cash,
        receipt,
        {this,
         [this, productId](bool result, bool accepted) {
             checkAnswered.Invoke(productId, result, accepted);
         }},
        takeLocally);
    return true;
}

void PurchaseRoad::OnDelivered(const NetEvent& request, const std::string& reply) {
    if (!request.As<lark::Net_Purchase_HardCurrency>()) return;
    TakeAnswer(request, IsAcceptedPurchase(reply));
}

void PurchaseRoad::OnRefused(const NetEvent& request, const std::string&) {
    if (!request.As<lark::Net_Purchase_HardCurrency>()) return;
    TakeAnswer(request, false);
}

void PurchaseRoad::TakeAnswer(const NetEvent& request, bool accepted) {
    const std::optional<std::string> order =
        OrderOf(*request.As<lark::Net_Purchase_HardCurrency>());
    if (!order) return;
    if (!isOpen_ || !DataManager::HasUserInfo()) {
        answersBeforeLogin_.push_back({*order, accepted});
        return;
    }
    Settle({*order, accepted}, false);
}

void PurchaseRoad::Settle(const Answer& answer, bool beforeLogin) {
    PurchaseOrder* order = FindOrder(answer.order);
    if (!order) {
        // Kept by a run that ended before it could mark the order; the server has taken it now,
        // and its grant comes with the login's record.
        Record({answer.order, "", 0,
                answer.accepted ? PurchaseOrder::Granted : PurchaseOrder::Refused});
        Save();
        return;
    }
    if (order->state != PurchaseOrder::Checking) {
        // Granted with 0 jewels covers the goods given at once: a late refusal is logged and they
        // are not taken back. Any other answer for a settled order changes nothing.
        if (!answer.accepted && order->state == PurchaseOrder::Granted && order->jewels == 0) {
            rt::LogError("The server refused a purchase of {0}", order->productId);
        }
        return;
    }
    if (!answer.accepted) {
        order->state = PurchaseOrder::Refused;
        rt::LogError("The server refused a purchase of {0}: nothing is granted", order->productId);
        Save();
        return;
    }
    // The state changes before the grant and the save, so a repeated answer finds the order
    // settled and pays nothing more.
    order->state = PurchaseOrder::Granted;
    const std::string productId = order->productId;
    // Before the login the server's record, which the login brings, holds the grant already.
    if (!beforeLogin) GrantAccepted(*order);
    Save();
    if (beforeLogin) return;
    UILobbyMain::UpdateTopUIInfo();
    granted.Invoke(productId);
}

}  // namespace lark
