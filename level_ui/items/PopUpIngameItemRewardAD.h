#pragma once

#include <vector>

#include "level_ui/popups/PopUpForIngame.h"

namespace lark {

// Offers one item for watching a rewarded advert. Nothing opens it yet.
class PopUpIngameItemRewardAD final : public PopUpForIngame {
public:
    static constexpr int kRewardCount = 1;

    std::vector<rt::Ref<rt::GameObject>> _icons;  // Element id - 2 for an item id.

    void SetData(int iid);
    void BoostByAD();
    void RewardADResult(bool success);

    int itemID() const { return _itemID; }

private:
    int _itemID = 0;
};

}  // namespace lark
