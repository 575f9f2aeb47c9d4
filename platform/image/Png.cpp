/*
 * Converts between PNG bytes and plain RGBA pixels through libpng's simplified interface. Decoding
 * checks the signature and the size in the header before it allocates any pixels, and both
 * directions return libpng's message when it fails.
 */
#include "platform/image/Png.h"

#include <png.h>

#include <memory>

namespace platform {
namespace {

// Frees what libpng holds for the picture, on every road out.
struct ImageHandle {
    png_image image{.version = PNG_IMAGE_VERSION};
    ~ImageHandle() { png_image_free(&image); }
};

}  // namespace

Result<Image> DecodePng(std::string_view bytes, std::int64_t mostPixels) {
    static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (!bytes.starts_with(kSignature)) return Failure{"not a PNG file"};
    ImageHandle handle;
    png_image& image = handle.image;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return Failure{std::string("a damaged PNG file: ") + image.message};
    }
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    const std::int64_t pixels = std::int64_t{image.width} * image.height;
    if (image.width == 0 || image.height == 0 || pixels > mostPixels) {
        return Failure{"a PNG picture of " + std::to_string(image.width) + "x" +
                       std::to_string(image.height) + " pixels, beyond the " +
                       std::to_string(mostPixels) + " taken"};
    }
    // Set between the two read calls: it makes libpng convert any colour type to four bytes a
    // pixel, and PNG_IMAGE_SIZE counts by it.
    image.format = PNG_FORMAT_RGBA;
    Image decoded{static_cast<int>(image.width), static_cast<int>(image.height)};
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        return Failure{std::string("a damaged PNG file: ") + image.message};
    }
    return decoded;
}

Result<std::string> EncodePng(int width, int height, const std::uint8_t* rgba) {
    ImageHandle handle;
    png_image& image = handle.image;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // An upper bound to allocate by. The write replaces it with the length used, to which the
    // string is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    // The zero stride means rows without gaps, so `rgba` has to hold width x height x 4 bytes.
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba, 0, nullptr)) {
        return Failure{image.message};
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace platform
