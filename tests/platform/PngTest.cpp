/*
 * Sends generated pictures through EncodePng and DecodePng and expects them back unchanged, then
 * checks how DecodePng refuses bad input. The refused inputs are mostly made from a valid encoding
 * by cutting or changing bytes, and each must fail with a message naming its own reason.
 */
#include "platform/image/Png.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lark::test {
namespace {

// Neighbouring pixels differ in every channel, and alpha alternates between 90 and 255, so lost
// transparency or swapped pixels would show. The casts wrap at 256: 7 x 40 = 280 is stored as 24.
platform::Image Picture(int width, int height) {
    platform::Image image{width, height};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(),
                          {std::uint8_t(i * 7), std::uint8_t(i * 13), std::uint8_t(255 - i),
                           std::uint8_t(i % 2 ? 255 : 90)});
    }
    return image;
}

TEST(PngTest, APictureComesBackAsItWasWritten) {
    const platform::Image picture = Picture(5, 3);
    const auto bytes = platform::EncodePng(picture);
    ASSERT_TRUE(bytes) << bytes.error();
    const auto read = platform::DecodePng(*bytes);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, picture);
}

TEST(PngTest, WhatIsNoWholePictureWithinTheCapIsAFailureThatSaysWhy) {
    const std::string good = *platform::EncodePng(Picture(40, 30));
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x5A;
    const struct {
        const char* what;
        std::string bytes;
        std::int64_t mostPixels;
        const char* says;
    } cases[] = {
        {"empty", "", platform::kMostImagePixels, "not a PNG"},
        {"another format", "GIF89a....", platform::kMostImagePixels, "not a PNG"},
        {"the signature alone", good.substr(0, 8), platform::kMostImagePixels, "damaged"},
        {"torn", good.substr(0, good.size() / 2), platform::kMostImagePixels, "damaged"},
        {"a changed byte", flipped, platform::kMostImagePixels, "damaged"},
        {"more pixels than taken", good, 40 * 30 - 1, "beyond"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = platform::DecodePng(c.bytes, c.mostPixels);
        EXPECT_FALSE(read);
        EXPECT_THAT(read.error(), testing::HasSubstr(c.says));
    }
    EXPECT_TRUE(platform::DecodePng(good, 40 * 30));
}

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        // 0 - (crc & 1) is all ones when the lowest bit is set and 0 otherwise, so the constant is
        // mixed in only for a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// The header alone says how large the picture is: a small file must not make a huge allocation.
TEST(PngTest, AHugePictureIsRefusedByItsHeader) {
    std::string bytes = *platform::EncodePng(Picture(1, 1));
    // The header chunk's width and height: 30000 x 30000, and its checksum to match.
    bytes.replace(16, 8, std::string("\x00\x00\x75\x30\x00\x00\x75\x30", 8));
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, and is
    // stored right after them at 29, highest byte first. With a wrong one the file could be
    // refused as damaged before its size is judged.
    const std::uint32_t crc = Crc32(std::string_view(bytes).substr(12, 17));
    for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
    const auto read = platform::DecodePng(bytes);
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error(), testing::HasSubstr("30000x30000 pixels, beyond"));
}

}  // namespace
}  // namespace lark::test
