#pragma once

#include <functional>

namespace lark {

class TLog;

// The advert worth three extra moves before a level. Offline: the connection-lost popup, and
// nothing starts. Otherwise the advert (the reward at once while none is ready), then `start`,
// with or without the reward. The caller guards `start` against its popup going meanwhile.
void OfferThreeMovesAdvert(const TLog& log, std::function<void()> start);

}  // namespace lark
