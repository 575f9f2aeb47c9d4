/*
 * Takes bytes through Bzip2Writer and Bzip2Reader in uneven pieces, and checks that bad settings
 * and cut streams come back as failures. Finish() and Read() return a result that must be checked
 * before its bytes are used.
 */
#include "platform/bzip2/Bzip2.h"

#include <gtest/gtest.h>

#include <random>

namespace platform {
namespace {

using namespace std::string_literals;

std::string Packed(std::string_view bytes) {
    Bzip2Writer writer(1);
    writer.Write(bytes);
    return *writer.Finish();
}

TEST(Bzip2, SeveralBlocksOfNoiseSurviveBeingWrittenAndReadInPieces) {
    // A fixed seed repeats the same noise. At block size 1, which is 100,000 bytes, 250,000 bytes
    // need several blocks.
    std::mt19937 random(1);
    std::string noise(250'000, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());

    Bzip2Writer writer(1);
    writer.Write(noise.substr(0, 7));
    writer.Write("");
    writer.Write(noise.substr(7));
    const std::string packed = *writer.Finish();

    Bzip2Reader reader(packed);
    EXPECT_EQ(*reader.Read(3), noise.substr(0, 3));
    EXPECT_TRUE(*reader.Read(noise.size()) == noise.substr(3));
    EXPECT_EQ(*reader.Read(1), "");
}

TEST(Bzip2, WritesThePublishedFormat) {
    EXPECT_EQ(Packed(""), "BZh1\x17\x72\x45\x38\x50\x90\0\0\0\0"s);
}

TEST(Bzip2, AStreamCutAnywhereIsAFailure) {
    const std::string packed = Packed("a few words");
    // Stops one short of the full size, so each proper prefix is tried, the empty one included.
    for (std::size_t length = 0; length < packed.size(); ++length) {
        EXPECT_FALSE(Bzip2Reader(std::string_view(packed).substr(0, length)).Read(100)) << length;
    }
}

TEST(Bzip2, ABlockSizeOutOfRangeIsAFailure) {
    // Block sizes run from 1 to 9; the error surfaces in Finish().
    Bzip2Writer writer(10);
    writer.Write("bytes");
    EXPECT_FALSE(writer.Finish());
}

}  // namespace
}  // namespace platform
