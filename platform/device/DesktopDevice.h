/*
 * Implements Device for the desktop; its two mutable members can change even inside const queries,
 * and the empty UniqueId says that no id exists.
 */
#pragma once

#include <chrono>
#include <string>

#include "platform/device/Device.h"

namespace platform {

// A Linux desktop.
class DesktopDevice final : public Device {
public:
    DeviceDescription Describe() const override;
    std::string UniqueId() const override { return {}; }
    bool IsNetworkReachable() const override;

private:
    mutable std::chrono::steady_clock::time_point nextNetworkCheck_;
    mutable bool reachable_ = false;
};

}  // namespace platform
