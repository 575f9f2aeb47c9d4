#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace rt {

// Where the game's files are. The writable two are made when something is first written there.
struct Folders {
    std::filesystem::path persistent;  // The player's data.
    std::filesystem::path cache;       // What may be lost: logs, downloads.
    std::filesystem::path readOnly;    // What ships with the game.

    // A file that the game writes whole, by its path below one of the writable two.
    struct OwnFile {
        enum class In { Persistent, Cache };
        In folder = In::Persistent;
        std::string path;
    };

    static const Folders& Current();

    // Removes the temporary files ("<file>.tmp<pid>") that writes of these files, cut short by a
    // crash, left, with a line for each. Nothing else: the folders may be shared (a home folder),
    // and a temporary file of another user or of a process that still runs stays.
    void RemoveLeftovers(std::span<const OwnFile> files) const;

    // The desktop's usual places: $XDG_DATA_HOME/<name> and $XDG_CACHE_HOME/<name>.
    static Folders ForUser(const char* applicationName, std::filesystem::path readOnly);
};

}  // namespace rt
