/*
 * Offers an item in return for watching an advert. SetData shows the item's icon and keeps its id,
 * BoostByAD asks for the advert, and RewardADResult requests the item on success. SetData has to
 * come first, because the request uses the id it stored.
 */
#include "level_ui/items/PopUpIngameItemRewardAD.h"

#include "framework/scene/KeepAlive.h"
#include "level_ui/popups/AdvertRoad.h"
#include "net/NetworkMessageFunctions.h"

namespace lark {
namespace {

constexpr char kRewardFailed[] = "광고 보상 획득 실패.";

}  // namespace

void PopUpIngameItemRewardAD::SetData(int iid) {
    for (auto& icon : _icons) {
        if (icon) icon->SetActive(false);
    }
    // Ids start at 2, so id 3 shows icon 1. An id outside the list shows no icon but is still
    // stored.
    const int index = iid - 2;
    if (index >= 0 && index < static_cast<int>(_icons.size()) && _icons[index]) {
        _icons[index]->SetActive(true);
    }
    _itemID = iid;
}

void PopUpIngameItemRewardAD::BoostByAD() {
    // The popup may be gone when the advert answers, so the callback tests a Ref.
    const rt::Ref<PopUpIngameItemRewardAD> self = this;
    AskForAdvert(Enum_AD_Type::Item_Popup, [self](bool success) {
        if (self) self->RewardADResult(success);
    });
}

// The item comes with the request, so a kill before the answer keeps it.
void PopUpIngameItemRewardAD::RewardADResult(bool success) {
    if (success) {
        // The reply belongs to the keep-alive root because this popup closes right after sending
        // the request.
        NetworkMessageFunctions::Net_ADReward(_itemID, kRewardCount,
                                              {&EnsureKeepAliveRoot(), [](bool, int) {}}, true);
    } else {
        myLog.LogError(kRewardFailed);
    }
    Close();
}

}  // namespace lark
