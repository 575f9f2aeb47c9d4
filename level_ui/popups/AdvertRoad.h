#pragma once

#include <functional>

#include "services/ads/GoogleMobileAdsManager.h"

namespace lark {

// The advert road of a popup: offline the lost-connection notice (and `result` never hears),
// no advert ready the reward at once, else the advert.
void AskForAdvert(Enum_AD_Type placement, std::function<void(bool)> result);

// When an advert asked for here was last watched to its reward, in real seconds since start-up;
// below zero before any in the run.
double LastAdvertWatchedAt();

}  // namespace lark
