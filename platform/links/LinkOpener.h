#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// Hands a web address to whatever shows web pages on this machine.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // This desktop's browser, unless another opener is installed.
    static LinkOpener& Current();
    // Returns the opener installed before. Null goes back to the desktop's.
    static LinkOpener* Install(LinkOpener* opener);

    // Gets only addresses that IsWebLink accepts.
    virtual Status Open(const std::string& address) = 0;
};

// An http or https address with a host, free of spaces and control characters. Anything else
// (javascript:, file:, intent:) could run or read something on the phone.
bool IsWebLink(std::string_view address);

// Opens a web link with the current opener; refuses every other address.
Status OpenLink(std::string_view address);

}  // namespace platform
