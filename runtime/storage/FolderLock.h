#pragma once

#include <filesystem>

#include "platform/Result.h"

namespace rt {

// Holds a folder for one process at a time: an advisory lock on a file of its own in it, which
// ends with the process however it ends.
class FolderLock {
public:
    // The file that carries the lock.
    static constexpr const char* kFileName = "game.lock";

    // A failure when another process holds the folder. Where the folder's file system keeps no
    // locks, the lock is taken without effect, with a warning.
    static platform::Result<FolderLock> Take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

}  // namespace rt
