/*
 * Makes the folder if needed, opens a file in it and tries to flock that file without waiting. The
 * open descriptor is the lock: closing it lets go, so only one object may own it.
 */
#include "runtime/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/Files.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"

namespace rt {

platform::Result<FolderLock> FolderLock::Take(const std::filesystem::path& folder) {
    if (const platform::Status made = platform::MakeFolders(folder); !made)
        return platform::Failure{made.error()};
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor, and with it the
    // lock.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return platform::Failure{
            Format("Cannot open {0}: {1}", file.string(), std::strerror(errno))};
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return FolderLock(descriptor);

    // Kept before close and the log call, which may change errno.
    const int error = errno;
    if (error == EWOULDBLOCK) {
        close(descriptor);
        return platform::Failure{
            Format("Another game is running on the data folder {0}; only one may use it at a time",
                   folder.string())};
    }
    LogWarning("The data folder {0} cannot be locked ({1}): nothing keeps a second game out",
               folder.string(), std::strerror(error));
    return FolderLock(descriptor);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

// The swap hands the old descriptor to other, whose destructor closes it.
FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace rt
