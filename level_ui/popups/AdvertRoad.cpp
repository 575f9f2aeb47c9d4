/*
 * Settles a popup's request for a reward, with or without an advert, and keeps the time of the
 * last advert watched to its reward.
 */
#include "level_ui/popups/AdvertRoad.h"

#include "data/GlobalFunctions.h"
#include "framework/popup/PopupManager.h"
#include "runtime/core/Static.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

double& watchedAt() {
    static double& at = rt::Static<double>(-1.0);
    return at;
}

}  // namespace

void AskForAdvert(Enum_AD_Type placement, std::function<void(bool)> result) {
    if (GlobalFunctions::IsOffline()) {
        PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost);
        return;
    }
    GoogleMobileAdsManager& ads = *GoogleMobileAdsManager::Instance();
    if (!ads.IsReadyRewardAD()) return result(true);
    ads.RewardADRequest(placement, [result = std::move(result)](bool rewarded) {
        // Stamped before the callback, which can thus already read the new time; a reward given
        // for want of an advert leaves the stamp alone.
        if (rewarded) watchedAt() = rt::Clock::Current().realTimeSinceStartup();
        if (result) result(rewarded);
    });
}

double LastAdvertWatchedAt() {
    return watchedAt();
}

}  // namespace lark
