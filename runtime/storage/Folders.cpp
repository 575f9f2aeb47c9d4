#include "runtime/storage/Folders.h"

#include <cstdlib>
#include <utility>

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

}  // namespace rt
