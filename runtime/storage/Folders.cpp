#include "runtime/storage/Folders.h"

#include <cstdlib>
#include <utility>

#include "platform/files/Files.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

std::filesystem::path UserFolder(const char* variable, const char* belowHome) {
    if (const char* folder = std::getenv(variable); folder && *folder == '/') return folder;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / belowHome;
}

}  // namespace

Folders Folders::ForUser(const char* applicationName, std::filesystem::path readOnly) {
    return {UserFolder("XDG_DATA_HOME", ".local/share") / applicationName,
            UserFolder("XDG_CACHE_HOME", ".cache") / applicationName, std::move(readOnly)};
}

void Folders::RemoveLeftovers() const {
    for (const auto* folder : {&persistent, &cache}) {
        for (const auto& removed : platform::RemoveLeftoverTemporaries(*folder))
            Log("Removed {0}, left by a write that was cut short", removed.string());
    }
}

}  // namespace rt
