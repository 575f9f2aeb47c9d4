#pragma once

#include <vector>

#include "level_ui/popups/PopUpForIngame.h"
#include "services/ShopInfo.h"

namespace rt {
class Text;
}

namespace lark {

// Sells an item's first bundle for jewels during a level. Bought, the items and the spend change
// only the device; with too few jewels the way to the jewel shop opens and the popup stays.
class PopUpIngameItemShop final : public PopUpForIngame {
public:
    rt::Ref<rt::Text> txtDesc;
    rt::Ref<rt::Text> txtTitle;
    rt::Ref<rt::Text> txtJewel;
    rt::Ref<rt::Text> txtItemCount;
    std::vector<rt::Ref<rt::GameObject>> iconList;  // Element k for item id k + 2.

    void SetData(int iid);
    void Buy();

    int itemID() const { return _itemID; }
    const ShopItemInfo* itemInfo() const { return onSale_ ? &_itemInfo : nullptr; }

private:
    void SetItemInfo();
    void SetIcons();

    int _itemID = 0;
    ShopItemInfo _itemInfo;
    bool onSale_ = false;
};

}  // namespace lark
