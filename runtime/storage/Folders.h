#pragma once

#include <filesystem>

namespace rt {

// Where the game's files are. The writable two are made when something is first written there.
struct Folders {
    std::filesystem::path persistent;  // The player's data.
    std::filesystem::path cache;       // What may be lost: logs, downloads.
    std::filesystem::path readOnly;    // What ships with the game.

    static const Folders& Current();

    // Removes what writes cut short by a crash left in the writable two, with a line for each.
    void RemoveLeftovers() const;

    // The desktop's usual places: $XDG_DATA_HOME/<name> and $XDG_CACHE_HOME/<name>.
    static Folders ForUser(const char* applicationName, std::filesystem::path readOnly);
};

}  // namespace rt
