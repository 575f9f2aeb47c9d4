/*
 * Keeps one process-wide override pointer, which it does not own, and falls back to a desktop
 * device built on first use.
 */
#include "platform/device/Device.h"

#include <utility>

#include "platform/device/DesktopDevice.h"

namespace platform {
namespace {

Device* installed = nullptr;

}  // namespace

Device& Device::Current() {
    static DesktopDevice desktop;
    return installed ? *installed : desktop;
}

Device* Device::Install(Device* device) {
    return std::exchange(installed, device);
}

}  // namespace platform
