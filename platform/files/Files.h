#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

bool FileExists(const std::filesystem::path& path);

Result<std::string> ReadFile(const std::filesystem::path& path);

// Whatever happens meanwhile, the file holds either its old bytes or all of the new ones: they go
// to a temporary file beside it, which is flushed and renamed over it. Makes missing folders.
Status WriteFileWhole(const std::filesystem::path& path, std::string_view bytes);

// Renames a file that cannot be used to the first free "<name>.bad<N>" and returns that path.
Result<std::filesystem::path> SetFileAside(const std::filesystem::path& path);

}  // namespace platform
