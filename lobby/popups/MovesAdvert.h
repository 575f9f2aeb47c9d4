#pragma once

#include <functional>

namespace lark {

class TLog;

// The advert worth three extra moves before a level. Offline: the connection-lost popup, and
// nothing starts. Otherwise the reward (at once while no advert is ready), then `start`, with or
// without the reward.
void OfferThreeMovesAdvert(const TLog& log, const std::function<void()>& start);

}  // namespace lark
