#pragma once

#include <functional>

#include "services/ads/GoogleMobileAdsManager.h"

namespace lark {

// The advert road of a popup: offline the lost-connection notice (and `result` never hears),
// no advert ready the reward at once, else the advert.
void AskForAdvert(Enum_AD_Type placement, std::function<void(bool)> result);

}  // namespace lark
