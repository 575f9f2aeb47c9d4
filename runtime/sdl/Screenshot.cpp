#include "runtime/sdl/Screenshot.h"

#include <png.h>

#include "platform/files/Files.h"

namespace rt::sdl {

platform::Status Screenshot::WritePng(const std::filesystem::path& path) const {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width),
                    .height = static_cast<png_uint_32>(height),
                    .format = PNG_FORMAT_RGBA};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        return platform::Failure{image.message};
    }
    bytes.resize(size);
    return platform::WriteFileWhole(path, bytes);
}

}  // namespace rt::sdl
