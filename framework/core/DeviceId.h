#pragma once

#include <string>

namespace lark {

// What tells this device from all others, the same in every run: the platform's id or, where it has
// none, a random one made once and kept in a file of its own, "DeviceUniqueId.txt" in the
// persistent folder (an install that kept it in the preference "DeviceUniqueId" keeps that one).
// Damaged preferences never change it.
std::string DeviceId();

}  // namespace lark
