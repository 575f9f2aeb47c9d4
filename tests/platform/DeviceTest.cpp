/*
 * Checks that the desktop device reports plausible figures, and that a FakeDevice replaces
 * Device::Current() from its construction until its destruction, when the earlier device is
 * current again.
 */
#include <gmock/gmock.h>

#include "platform/device/DesktopDevice.h"
#include "tests/support/FakeDevice.h"

namespace platform {
namespace {

TEST(Device, TheDesktopDescribesItself) {
    const DeviceDescription description = DesktopDevice().Describe();
    EXPECT_GT(description.memoryMegabytes, 0);
    EXPECT_GT(description.processorCount, 0);
}

TEST(Device, AnInstalledDeviceStandsInUntilItIsTakenOut) {
    const Device* desktop = &Device::Current();
    {
        const lark::test::FakeDevice fake;
        EXPECT_EQ(&Device::Current(), &fake);
    }
    EXPECT_EQ(&Device::Current(), desktop);
}

}  // namespace
}  // namespace platform
