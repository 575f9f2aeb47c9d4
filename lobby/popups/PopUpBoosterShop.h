#pragma once

#include <map>

#include "data/ItemIds.h"
#include "framework/popup/DefaultPopup.h"

namespace rt {
class Text;
}

namespace lark {

// Sells a start booster's first bundle for jewels. It comes down from above the screen.
class PopUpBoosterShop final : public DefaultPopup {
public:
    std::map<int, rt::Ref<rt::GameObject>> iconBoosters;  // By item id.
    rt::Ref<rt::Text> txtBoosterName;
    rt::Ref<rt::Text> txtBoosterDesc;
    rt::Ref<rt::Text> txtCount;
    rt::Ref<rt::Text> txtPrice;

    void PopupCreated() override;

    void SetIID(BOOSTER_IID iid);
    void Buy();

    int currentIID() const { return currentIID_; }
    int price() const { return price_; }
    int buyItemCount() const { return buyItemCount_; }
    // False when the game information has no entry for the booster.
    bool onSale() const { return onSale_; }

private:
    void SetBoosterInfo();
    void OnPurchased(bool result, int serverItems);

    int currentIID_ = 0;
    int price_ = 0;
    int buyItemCount_ = 0;
    bool onSale_ = false;
};

}  // namespace lark
