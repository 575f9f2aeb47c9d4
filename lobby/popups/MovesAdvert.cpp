#include "lobby/popups/MovesAdvert.h"

#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "framework/core/TLog.h"
#include "framework/popup/PopupManager.h"
#include "net/NetworkMessageFunctions.h"
#include "net/RequestEnums.h"
#include "services/ads/GoogleMobileAdsManager.h"

namespace lark {

void OfferThreeMovesAdvert(const TLog& log, const std::function<void()>& start) {
    if (GlobalFunctions::IsOffline()) {
        PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost);
        return;
    }
    log.Log("OnADRewardButton button");
    // No advert is ever ready on the desktop, so the reward comes at once.
    const bool rewarded = !GoogleMobileAdsManager::IsReadyRewardAD();
    if (rewarded) {
        NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_3_MOVE);
        GlobalDataStorage::Instance()->ShownAdd3moveRewardAD = true;
    } else {
        log.LogError("광고 보상 획득 실패.");
    }
    start();
}

}  // namespace lark
