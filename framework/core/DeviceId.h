#pragma once

#include <string>

namespace lark {

// What tells this device from all others, the same in every run: the platform's id or, where it has
// none, a random one that is made once and kept in the preferences.
std::string DeviceId();

}  // namespace lark
