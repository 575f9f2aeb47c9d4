/*
 * Fills the shop popup for one item and carries out the purchase. SetData looks the id up, keeps a
 * copy of its shop entry and switches the icons; Buy works from that copy alone, so SetData has to
 * run first.
 */
#include "level_ui/items/PopUpIngameItemShop.h"

#include "data/DataManager.h"
#include "runtime/ui/Text.h"
#include "services/store/PaymentManager.h"

namespace lark {

void PopUpIngameItemShop::SetData(int iid) {
    _itemID = iid;
    SetItemInfo();
    SetIcons();
}

void PopUpIngameItemShop::SetItemInfo() {
    const GameInfoContainer& info = DataManager::GameInfo();
    const ShopItemInfo* entry = info.shopInfo.GetShopItemInfo(_itemID);
    const ItemInfoDesc* desc = info.GetItemInfoDesc(_itemID);
    onSale_ = entry != nullptr;
    _itemInfo = entry ? *entry : ShopItemInfo{};
    if (txtItemCount) txtItemCount->text = entry ? std::to_string(entry->bundle_1_cnt) : "";
    if (txtJewel) txtJewel->text = entry ? std::to_string(entry->bundle_1_price) : "";
    if (txtTitle) txtTitle->text = desc ? desc->name : "";
    if (txtDesc) txtDesc->text = desc ? desc->item_desc : "";
    // Outside input: an id the game information does not sell cannot be bought.
    if (!entry || !desc) {
        myLog.LogError("The item {0} has no {1} in the game information", _itemID,
                       entry ? "description" : "shop entry");
    }
}

void PopUpIngameItemShop::SetIcons() {
    for (std::size_t k = 0; k < iconList.size(); ++k) {
        // Id 3 shows element 1, since 1 + 2 == 3; an id without an element hides them all.
        if (iconList[k]) iconList[k]->SetActive(static_cast<int>(k) + 2 == _itemID);
    }
}

void PopUpIngameItemShop::Buy() {
    if (!onSale_) return;
    if (!PaymentManager::Instance()->CheckJewel(_itemInfo.bundle_1_price)) return;
    // The items are added before the spend, because the save made by SpendJewel has to include
    // them.
    DataManager::MyInfo().UpdateItemCount(_itemInfo.iid, _itemInfo.bundle_1_cnt);
    PaymentManager::Instance()->SpendJewel(_itemInfo.bundle_1_price);  // Saves both.
    Close();
}

}  // namespace lark
