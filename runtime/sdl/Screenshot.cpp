/*
 * Encodes the pixels as a PNG in memory before writing the file, so a failed encoding returns its
 * error without touching the path.
 */
#include "runtime/sdl/Screenshot.h"

#include "platform/files/Files.h"
#include "platform/image/Png.h"

namespace rt::sdl {

platform::Status Screenshot::WritePng(const std::filesystem::path& path) const {
    static_assert(sizeof(art::Rgba) == 4);
    const auto bytes =
        platform::EncodePng(width, height, pixels.empty() ? nullptr : pixels.front().data());
    if (!bytes) return platform::Failure{bytes.error()};
    return platform::WriteFileWhole(path, *bytes);
}

}  // namespace rt::sdl
