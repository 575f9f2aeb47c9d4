#include "framework/core/DeviceId.h"

#include <random>

#include "platform/device/Device.h"
#include "runtime/storage/Preferences.h"

namespace lark {
namespace {

constexpr const char* kPreference = "DeviceUniqueId";
constexpr int kDigits = 32;

// Not from rt::Random: two players with one seed would share an account, and the draws would
// change the game.
std::string MakeId() {
    std::random_device entropy;
    std::string id(kDigits, '0');
    for (char& digit : id) digit = "0123456789abcdef"[entropy() % 16];
    return id;
}

}  // namespace

std::string DeviceId() {
    if (std::string own = platform::Device::Current().UniqueId(); !own.empty()) return own;

    rt::Preferences& preferences = rt::Preferences::Current();
    if (preferences.GetString(kPreference).empty()) {
        preferences.SetString(kPreference, MakeId());
        preferences.Save();  // At once: the server finds the player's account by it.
    }
    return preferences.GetString(kPreference);
}

}  // namespace lark
