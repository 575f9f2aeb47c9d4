#include "level_ui/popups/AdvertRoad.h"

#include "data/GlobalFunctions.h"
#include "framework/popup/PopupManager.h"

namespace lark {

void AskForAdvert(Enum_AD_Type placement, std::function<void(bool)> result) {
    if (GlobalFunctions::IsOffline()) {
        PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost);
        return;
    }
    GoogleMobileAdsManager& ads = *GoogleMobileAdsManager::Instance();
    if (!ads.IsReadyRewardAD()) return result(true);
    ads.RewardADRequest(placement, std::move(result));
}

}  // namespace lark
