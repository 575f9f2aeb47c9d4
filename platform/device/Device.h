#pragma once

#include <string>

namespace platform {

// What the crash log tells about the machine. What a platform cannot tell keeps its default.
struct DeviceDescription {
    static constexpr const char* kUnknown = "Unknown";

    std::string model = kUnknown;
    std::string name = kUnknown;
    std::string type = kUnknown;  // "Handheld", "Desktop"
    std::string operatingSystem = kUnknown;
    std::string language = kUnknown;
    int memoryMegabytes = 0;
    int processorCount = 0;
    std::string processorType = kUnknown;
    float dotsPerInch = 0;
    bool fullScreen = false;
    std::string graphicsName = kUnknown;
    std::string graphicsVendor = kUnknown;
    int graphicsMemoryMegabytes = 0;
    int maxTextureSize = 0;
};

// The machine the game runs on.
class Device {
public:
    virtual ~Device() = default;

    // This desktop, unless another device is installed.
    static Device& Current();
    // Returns the device installed before. Null goes back to the desktop.
    static Device* Install(Device* device);

    virtual DeviceDescription Describe() const = 0;
    // The same in every run on this device. Empty where the platform hands out none.
    virtual std::string UniqueId() const = 0;
    // Whether there is a network at all; it says nothing about any server. Cheap to ask.
    virtual bool IsNetworkReachable() const = 0;
};

}  // namespace platform
