/*
 * Sells one bundle of a chosen booster for jewels. SetIID has to come first: it picks the icon and
 * loads name, price and count, which Buy then uses. Buy sends the request behind a loading
 * blocker, and the reply lifts the blocker, refreshes the top bar and, on success, closes the
 * popup.
 */
#include "lobby/popups/PopUpBoosterShop.h"

#include "data/DataManager.h"
#include "framework/scene/KeepAlive.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/topbar/UILobbyMain.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"
#include "services/store/PaymentManager.h"

namespace lark {
namespace {

constexpr int kFirstBundle = 1;

float ScreenHeightFor(const rt::GameObject& element) {
    const auto* canvas = element.GetInParents<rt::Canvas>();
    return rt::Screen::Current().size().y / (canvas ? canvas->scaleFactor() : 1);
}

}  // namespace

void PopUpBoosterShop::PopupCreated() {
    DefaultPopup::PopupCreated();
    // For a screen of 2400 pixels at a canvas scale of 1.5 the height is 1600 units, so the popup
    // starts 2400 above the middle.
    startPos = {0, 1.5f * ScreenHeightFor(gameObject()), 0};
    gameObject().localPosition = startPos;
}

void PopUpBoosterShop::SetIID(BOOSTER_IID iid) {
    // Hides every icon first, because the popup may have shown another booster before. An id
    // without an icon leaves them all hidden.
    for (auto& [id, icon] : iconBoosters) {
        if (icon) icon->SetActive(false);
    }
    currentIID_ = static_cast<int>(iid);
    if (const auto found = iconBoosters.find(currentIID_);
        found != iconBoosters.end() && found->second) {
        found->second->SetActive(true);
    }
    SetBoosterInfo();
}

// Without a shop entry the price and count become 0 and Buy does nothing. Without a description
// the texts are blank but the sale stays possible. If both are absent, the log names the shop
// entry.
void PopUpBoosterShop::SetBoosterInfo() {
    const GameInfoContainer& info = DataManager::GameInfo();
    const ItemInfoDesc* desc = info.GetItemInfoDesc(currentIID_);
    const ShopItemInfo* entry = info.shopInfo.GetShopItemInfo(currentIID_);
    if (txtBoosterName) txtBoosterName->text = desc ? desc->name : "";
    if (txtBoosterDesc) txtBoosterDesc->text = desc ? desc->item_desc : "";
    onSale_ = entry != nullptr;
    price_ = entry ? entry->bundle_1_price : 0;
    buyItemCount_ = entry ? entry->bundle_1_cnt : 0;
    if (txtCount) txtCount->text = entry ? std::to_string(buyItemCount_) : "";
    if (txtPrice) txtPrice->text = entry ? std::to_string(price_) : "";
    if (!desc || !entry) {
        myLog.LogError("The booster {0} has no {1} in the game information", currentIID_,
                       entry ? "description" : "shop entry");
    }
}

void PopUpBoosterShop::Buy() {
    // A price of 0 also stands for "no entry", so the flag and not the price decides whether there
    // is something to sell.
    if (!onSale_) return;
    if (!PaymentManager::Instance()->CheckJewel(price_)) return;
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    // The blocker must come down even if the popup has gone by the answer.
    const rt::Ref<PopUpBoosterShop> self = this;
    NetworkMessageFunctions::Net_IngameItemPurchase(
        currentIID_, kFirstBundle, price_,
        {&EnsureKeepAliveRoot(),
         [self](bool result, int /*serverJewels*/, int serverItems) {
             UILoadingBlocker::Instance()->CloseLoadingBlocker();
             UILobbyMain::UpdateTopUIInfo();
             if (self) self->OnPurchased(result, serverItems);
         }},
        buyItemCount_);
}

// The items came with the request; the server's jewel figure is taken where every reply is.
void PopUpBoosterShop::OnPurchased(bool result, int serverItems) {
    if (!result) return;
    const MyItemInfo* item =
        DataManager::HasUserInfo() ? DataManager::MyInfo().GetMyItemInfo(currentIID_) : nullptr;
    // A missing item or missing user info counts as 0. A difference is logged and nothing more: 4
    // here against 3 on the server gives "4/3", and the popup still closes.
    if (const int local = item ? item->ItemCount() : 0; local != serverItems) {
        myLog.LogError("Total ItemCount Error : {0}/{1}", local, serverItems);
    }
    Close();
}

}  // namespace lark
