/*
 * Queues the callback with a default-constructed answer, so it never runs inside the call.
 */
#include "services/AdvertisingId.h"

#include "runtime/time/Timer.h"

namespace lark {

void RequestAdvertisingId(rt::Owner owner, std::function<void(const AdvertisingIdAnswer&)> answer) {
    rt::OnNextFrame(owner, [answer = std::move(answer)] { answer({}); });
}

}  // namespace lark
