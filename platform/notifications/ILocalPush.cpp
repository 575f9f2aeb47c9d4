#include "platform/notifications/ILocalPush.h"

#include <utility>

namespace platform {
namespace {

// Like the device, the service outlives a runtime.
ILocalPush*& Slot() {
    static ILocalPush* installed = nullptr;
    return installed;
}

}  // namespace

ILocalPush* ILocalPush::Installed() {
    return Slot();
}

ILocalPush* ILocalPush::Install(ILocalPush* push) {
    return std::exchange(Slot(), push);
}

}  // namespace platform
