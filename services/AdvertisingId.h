#pragma once

#include <functional>
#include <string>

#include "runtime/core/Object.h"

namespace lark {

// What the device says about its advertising identifier.
struct AdvertisingIdAnswer {
    std::string advertisingId;
    bool trackingEnabled = false;
    std::string error;
};

// Stand-in: the desktop has no advertising identifier. The answer comes on the next frame, empty,
// as a phone's would come later.
void RequestAdvertisingId(rt::Owner owner, std::function<void(const AdvertisingIdAnswer&)> answer);

}  // namespace lark
