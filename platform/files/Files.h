#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

bool FileExists(const std::filesystem::path& path);

// A failure means the file is there but cannot be read now (no descriptor left, an I/O error, no
// permission, a folder in its place); it says nothing about the bytes in it.
Result<std::string> ReadFile(const std::filesystem::path& path);

// Whatever happens meanwhile, the file holds either its old bytes or all of the new ones: they go
// to a temporary file beside it, which is flushed and renamed over it. Makes missing folders.
Status WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);

// Renames a file that cannot be used to the first free "<name>.bad<N>" and returns that path.
Result<std::filesystem::path> SetFileAside(const std::filesystem::path& path);
// Writes bytes that cannot be used, cut out of the file, whole to the first free "<name>.bad<N>"
// beside it, and returns that path.
Result<std::filesystem::path> WriteAside(const std::filesystem::path& path, std::string_view bytes);

// Renames `from` over `to` and makes the rename last through a power cut.
Status ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the entries of the folder (new, renamed or removed files) last through a power cut. A file
// system that cannot do that is no failure; an I/O error is.
Status SyncFolder(const std::filesystem::path& folder);

// Makes the folder and any missing parents, each made one synced into its parent.
Status MakeFolders(const std::filesystem::path& folder);

// Removes the temporary files that writes cut short by the end of their process left in the folder
// and below: "<name>.tmp<pid>" whose process no longer runs. Returns the removed paths.
std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Writes all of the bytes to the descriptor, through the write call. A failure may leave a part of
// them written.
Status WriteAll(int descriptor, std::string_view bytes, const std::filesystem::path& path);
// Flushes the descriptor to the disk through the flush call: 0, or -1 with errno set.
int Flush(int descriptor);

// The call that flushes a descriptor to the disk (fsync unless replaced), so that tests can make it
// fail as a dying disk would, and count it. Returns the one it replaces. It may be called from
// more than one thread.
using FlushCall = int (*)(int descriptor);
FlushCall ReplaceFlushCall(FlushCall call);
// The call that every write of this module goes through (write unless replaced), so that tests can
// fill the disk. Returns the one it replaces.
using WriteCall = ssize_t (*)(int descriptor, const void* bytes, std::size_t size);
WriteCall ReplaceWriteCall(WriteCall call);

}  // namespace platform
