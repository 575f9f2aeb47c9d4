#include "lobby/popups/MovesAdvert.h"

#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "framework/core/TLog.h"
#include "level_ui/popups/AdvertRoad.h"
#include "net/NetworkMessageFunctions.h"
#include "net/RequestEnums.h"

namespace lark {

void OfferThreeMovesAdvert(const TLog& log, std::function<void()> start) {
    // Offline the advert road shows the lost connection, and there was no press to speak of.
    if (!GlobalFunctions::IsOffline()) log.Log("OnADRewardButton button");
    AskForAdvert(Enum_AD_Type::move3_Popup, [log, start = std::move(start)](bool rewarded) {
        if (rewarded) {
            NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_3_MOVE);
            GlobalDataStorage::Instance()->ShownAdd3moveRewardAD = true;
        } else {
            log.LogError("광고 보상 획득 실패.");
        }
        start();
    });
}

}  // namespace lark
