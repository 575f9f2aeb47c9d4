#pragma once

#include "platform/links/LinkOpener.h"

namespace platform {

// Starts xdg-open with the address as its one argument, no shell between, and does not wait for it.
class DesktopLinkOpener final : public LinkOpener {
public:
    Status Open(const std::string& address) override;
};

}  // namespace platform
