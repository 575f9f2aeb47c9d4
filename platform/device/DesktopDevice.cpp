#include "platform/device/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

std::string FirstLine(const char* path, const std::string& fallback) {
    std::ifstream file(path);
    std::string line;
    return std::getline(file, line) && !line.empty() ? line : fallback;
}

utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}

bool HasNetworkInterface() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true;  // Cannot tell: let the requests find out.
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        found = (family == AF_INET || family == AF_INET6) && (entry->ifa_flags & IFF_RUNNING) &&
                !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return found;
}

}  // namespace

DeviceDescription DesktopDevice::Describe() const {
    const utsname system = SystemNames();
    DeviceDescription description;
    description.model = FirstLine("/sys/class/dmi/id/product_name", description.model);
    description.name = system.nodename;
    description.type = "Desktop";
    description.operatingSystem = std::string(system.sysname) + " " + system.release;
    if (const char* language = std::getenv("LANG")) description.language = language;
    description.memoryMegabytes =
        static_cast<int>((sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)) >> 20);
    description.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    description.processorType = system.machine;
    return description;
}

bool DesktopDevice::IsNetworkReachable() const {
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextNetworkCheck_) {
        reachable_ = HasNetworkInterface();
        nextNetworkCheck_ = now + std::chrono::seconds(1);
    }
    return reachable_;
}

}  // namespace platform
