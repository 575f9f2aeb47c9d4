#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Behaviour.h"

namespace lark {

// Stand-in: shows an episode's picture, by its address, on the image of its object. Nothing is
// downloaded yet, so the image stays as it is.
class DownloadTexture final : public rt::Behaviour {
public:
    void SetImage(std::string_view address) { lastAddress_ = std::string(address); }
    const std::string& lastAddress() const { return lastAddress_; }

private:
    std::string lastAddress_;
};

}  // namespace lark
