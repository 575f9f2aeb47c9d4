#pragma once

#include <string>

#include "platform/device/Device.h"

namespace lark::test {

// The game's device for as long as it exists. Every RuntimeTest has one, as `device`.
class FakeDevice final : public platform::Device {
public:
    FakeDevice() : previous_(Install(this)) {}
    ~FakeDevice() override { Install(previous_); }
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    platform::DeviceDescription Describe() const override { return description; }
    std::string UniqueId() const override { return uniqueId; }
    bool IsNetworkReachable() const override { return reachable; }

    platform::DeviceDescription description;
    std::string uniqueId = "test-device";
    bool reachable = true;

private:
    platform::Device* previous_;
};

}  // namespace lark::test
