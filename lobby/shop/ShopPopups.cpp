/*
 * Runs the jewel store, the starter pack and the special offer popups, and the lobby button that
 * opens the offer. A purchase raises the loading blocker, goes to IAPManager and comes back
 * through a success or a fail callback; granting is left to PurchaseRoad. The jewel store and the
 * starter pack lower the blocker as soon as the store reports success, while the offer keeps it up
 * until checkAnswered names its product.
 */
#include "lobby/shop/ShopPopups.h"

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "data/config/GameOptionInfo.h"
#include "framework/popup/PopupManager.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/shop/PurchaseRoad.h"
#include "lobby/topbar/UILobbyMain.h"
#include "runtime/core/Format.h"
#include "runtime/core/World.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "services/analytics/AppEventManager.h"
#include "services/store/IAPManager.h"
#include "services/store/ProductList.h"

namespace lark {
namespace {

void ShowConnectionLost() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost);
}

void CloseBlocker() {
    UILoadingBlocker::Instance()->CloseLoadingBlocker();
}

const char* IconName(Enum_JewelItemType type) {
    // The types count from 1: type 1 gives icon_jam_1 and type 6 the last name. A value outside 1
    // to 6 would read past the table.
    constexpr const char* kNames[] = {"icon_jam_1", "icon_jam_2", "icon_jam_3",
                                      "icon_jam_4", "icon_jam_5", "icon_jam_6"};
    return kNames[static_cast<int>(type) - 1];
}

}  // namespace

std::string OnlyUsPrice(const std::string& productId) {
    return "Only US " + IAPManager::GetProductMoneyString(productId);
}

void JewelItem::SetJewelItem(const std::string& productId, const std::string& label, int count,
                             Enum_JewelItemType icon, const std::string& priceText, Click onClick,
                             Enum_JewelItemTag tag) {
    if (itemName) itemName->text = label;
    if (itemCount) itemCount->text = std::to_string(count);
    if (itemIcon) itemIcon->sprite = {"", IconName(icon)};
    if (price) price->text = priceText;
    SetTag(tag);
    if (onPurchase) {
        // The handler carries its own copies of the product id and the count, so the popup learns
        // what was pressed without looking up the row.
        onPurchase->onClick.Add({this, [productId, count, onClick = std::move(onClick)] {
                                     onClick(productId, count);
                                 }});
    }
}

void JewelItem::SetTag(Enum_JewelItemTag tag) {
    if (goBestTag) goBestTag->SetActive(tag == Enum_JewelItemTag::Best);
    if (goMostTag) goMostTag->SetActive(tag == Enum_JewelItemTag::Most);
}

void PopUpJewelStore::Awake() {
    DefaultPopup::Awake();
    for (std::size_t k = 0; k < kJewelPacks.size(); ++k) {
        rt::GameObject* row = productsGroup ? rt::World::Current().Instantiate(kJewelItemTemplate,
                                                                               productsGroup.get())
                                            : nullptr;
        JewelItem* item = row ? row->Get<JewelItem>() : nullptr;
        if (!item) continue;
        // The product's enum value is the number of jewels shown, and it also picks the tag: 5000
        // gets Most, 47000 gets Best.
        const int value = static_cast<int>(kJewelPacks[k].product);
        const std::string id(kJewelPacks[k].id);
        const Enum_JewelItemTag tag = value == 5000    ? Enum_JewelItemTag::Most
                                      : value == 47000 ? Enum_JewelItemTag::Best
                                                       : Enum_JewelItemTag::None;
        // Icon types start at 1, so the first pack, k = 0, gets type 1. The click handler holds a
        // plain pointer to this popup, so the row must not outlive it.
        item->SetJewelItem(
            id, productNameList_temp[k], value, static_cast<Enum_JewelItemType>(k + 1),
            IAPManager::GetProductMoneyString(id),
            [this](const std::string& product, int count) { OnPurchase(product, count); }, tag);
        if (item->onPurchase) buttons.push_back(item->onPurchase);
        rows.push_back(item);
    }
}

void PopUpJewelStore::OnPurchase(const std::string& productId, int count) {
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    // The store may answer after the popup has gone, so the callbacks hold a Ref and test it.
    // Either way the blocker comes down; it would otherwise stay up.
    const rt::Ref<PopUpJewelStore> self = this;
    IAPManager::PurchaseItem(
        productId,
        [self, count](const IAPModule::IAPSuccessResult* result) {
            if (self) return self->OnPurchaseSuccess(result, count);
            CloseBlocker();
        },
        [self](const IAPModule::IAPFailResult& result) {
            if (self) return self->OnPurchaseFail(result);
            CloseBlocker();
        });
}

// The purchase road has granted the pack by its product id already.
void PopUpJewelStore::OnPurchaseSuccess(const IAPModule::IAPSuccessResult*, int) {
    myLog.Log(" 구매 성공 ");
    CloseBlocker();
}

void PopUpJewelStore::OnPurchaseFail(const IAPModule::IAPFailResult&) {
    CloseBlocker();
}

void PopUpStaterPack::SetProduct() {
    if (txtPrice) txtPrice->text = OnlyUsPrice(std::string(kStarterPackId));
}

void PopUpStaterPack::Buy() {
    // Offline ends the attempt before the blocker is raised, and this popup makes way for the
    // connection notice.
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLost();
        Close();
        return;
    }
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    const rt::Ref<PopUpStaterPack> self = this;
    IAPManager::PurchaseItem(
        std::string(kStarterPackId),
        [self](const IAPModule::IAPSuccessResult* result) {
            if (self) return self->OnPurchaseSuccess(result);
            CloseBlocker();
        },
        [self](const IAPModule::IAPFailResult& result) {
            if (self) return self->OnPurchaseFail(result);
            CloseBlocker();
        });
}

void PopUpStaterPack::OnPurchaseSuccess(const IAPModule::IAPSuccessResult*) {
    myLog.Log(" 구매 성공 ");
    myLog.Log("show blocking End");
    CloseBlocker();
}

void PopUpStaterPack::OnPurchaseFail(const IAPModule::IAPFailResult&) {
    CloseBlocker();
    myLog.LogError(" 구매 실패 ");
}

void PopUpBlackFriday::Start() {
    DataManager::ContentsDataInfo().IsBlackFridaySessionPopUp = true;
    SetPrice();
    // The offer is granted on the server's answer, so the popup listens to the road and does not
    // close on the store's success.
    if (PurchaseRoad::HasInstance()) {
        PurchaseRoad::Instance()->checkAnswered.Add({this, &PopUpBlackFriday::OnCheckAnswered});
    }
}

void PopUpBlackFriday::SetPrice() {
    if (txtPrice) txtPrice->text = OnlyUsPrice(std::string(kSpecialOfferId));
}

void PopUpBlackFriday::Buy() {
    if (GlobalFunctions::IsOffline()) return ShowConnectionLost();
    // A press on an unready store only starts it; a later one can buy.
    if (!IAPManager::IsReady()) return IAPManager::Initialize();
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    const rt::Ref<PopUpBlackFriday> self = this;
    IAPManager::PurchaseItem(
        std::string(kSpecialOfferId),
        [self](const IAPModule::IAPSuccessResult* result) {
            if (self) self->OnPurchaseSuccess(result);
        },
        [self](const IAPModule::IAPFailResult& result) {
            // After a failure no answer is awaited, so the blocker is closed right here, by the
            // popup or in its place.
            if (self) return self->OnPurchaseFail(result);
            CloseBlocker();
        });
}

// The road has sent the check; its answer closes the blocker.
void PopUpBlackFriday::OnPurchaseSuccess(const IAPModule::IAPSuccessResult* result) {
    myLog.Log(" 구매 성공 ");
    myLog.Log("show blocking End");
    if (result) AppEventForAppsFlyer::SendPurchaseEvent(*result);
}

void PopUpBlackFriday::OnCheckAnswered(const std::string& productId, bool, bool) {
    // Other products' checks raise the same event. For the offer, an accepted and a refused answer
    // both end the wait.
    if (productId != kSpecialOfferId) return;
    CloseBlocker();
    Close();
}

void PopUpBlackFriday::OnPurchaseFail(const IAPModule::IAPFailResult&) {
    CloseBlocker();
    myLog.LogError(" 구매 실패 ");
}

bool UILobbyBtnBlackFriday::IsShown() {
    // The user test comes before the level, which is read from the user record. A player exactly
    // at the start level sees the button.
    return GameOptionInfo::Black_Friday_ON && DataManager::HasUserInfo() &&
           DataManager::UserInfo().GetCurrentGameLevel() >=
               GameOptionInfo::Black_Friday_Start_Level;
}

void UILobbyBtnBlackFriday::Start() {
    // Decided once, at the start: a level gained later does not bring the button up by itself.
    gameObject().SetActive(IsShown());
}

void UILobbyBtnBlackFriday::OnClick() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpBlackFriday);
}

}  // namespace lark
