#include "framework/core/DeviceId.h"

#include <algorithm>
#include <random>

#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Folders.h"
#include "runtime/storage/Preferences.h"

namespace lark {
namespace {

constexpr const char* kFile = "DeviceUniqueId.txt";
// Where earlier versions kept it.
constexpr const char* kPreference = "DeviceUniqueId";
constexpr int kDigits = 32;
constexpr std::size_t kLongestId = 256;

std::string& known = rt::Static<std::string>();

// Not from rt::Random: two players with one seed would share an account, and the draws would
// change the game.
std::string MakeId() {
    std::random_device entropy;
    std::string id(kDigits, '0');
    for (char& digit : id) digit = "0123456789abcdef"[entropy() % 16];
    return id;
}

bool IsId(const std::string& text) {
    return !text.empty() && text.size() <= kLongestId &&
           std::ranges::all_of(text, [](char c) { return c > ' ' && c < 127; });
}

std::string Remembered() {
    const auto path = rt::Folders::Current().persistent / kFile;
    const std::string preference = rt::Preferences::Current().GetString(kPreference);
    if (platform::FileExists(path)) {
        const auto text = platform::ReadFile(path);
        if (text && IsId(*text)) return *text;
        if (!text) {
            // Making a new one would make this device a stranger to its account for good.
            rt::LogError("The device id cannot be used now: {0}; it is left as it is",
                         text.error());
            return IsId(preference) ? preference : MakeId();
        }
        const auto aside = platform::SetFileAside(path);
        rt::LogError("The device id in {0} is damaged; it is kept as {1}", path.string(),
                     aside ? aside->string() : aside.error());
    }
    const std::string id = IsId(preference) ? preference : MakeId();
    // At once: the server finds the player's account by it.
    if (const auto saved = platform::WriteFileWhole(path, id); !saved)
        rt::LogError("The device id was not saved: {0}", saved.error());
    return id;
}

}  // namespace

std::string DeviceId() {
    if (std::string own = platform::Device::Current().UniqueId(); !own.empty()) return own;
    if (known.empty()) known = Remembered();
    return known;
}

}  // namespace lark
