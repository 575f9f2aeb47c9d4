#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

// Pixels of a picture: four bytes each, red, green, blue and alpha, not premultiplied; top row
// first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const Image&) const = default;
};

// The most pixels a decoded picture may have: 2048 x 2048, 16 MB of memory.
inline constexpr std::int64_t kMostImagePixels = 2048 * 2048;

// Reads a PNG file's bytes. Anything else (another format, a torn or damaged file, a picture of
// more than `mostPixels` pixels, checked before its pixels are unpacked) is a failure that says
// why.
Result<Image> DecodePng(std::string_view bytes, std::int64_t mostPixels = kMostImagePixels);

// The picture as the bytes of a PNG file.
Result<std::string> EncodePng(int width, int height, const std::uint8_t* rgba);
inline Result<std::string> EncodePng(const Image& image) {
    return EncodePng(image.width, image.height, image.rgba.data());
}

}  // namespace platform
