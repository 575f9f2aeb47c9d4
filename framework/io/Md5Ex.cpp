/*
 * Computes MD5 digests of a text or a stream, and checks them against an expected digest through
 * Matches.
 */
#include "framework/io/Md5Ex.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <istream>

namespace lark::Md5Ex {
namespace {

bool Matches(std::string_view digest, std::string_view expected) {
    // Takes an unsigned char because tolower is undefined for negative values other than EOF.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    // An unreadable stream has an empty digest, which must not match an empty expected hash.
    return !digest.empty() && std::ranges::equal(digest, expected, {}, {}, lower);
}

}  // namespace

std::string GetMd5Hash(platform::Md5& md5Hash, std::istream& stream) {
    std::array<char, 8192> buffer;
    while (stream) {
        stream.read(buffer.data(), buffer.size());
        // The last read usually falls short, so only the bytes it delivered are hashed.
        md5Hash.Update({buffer.data(), static_cast<std::size_t>(stream.gcount())});
    }
    const std::string digest = md5Hash.Finish();
    // A loop that ended without reaching the end of the stream means that reading failed.
    return stream.eof() ? digest : std::string();
}

std::string GetMd5Hash(platform::Md5& md5Hash, std::string_view input) {
    md5Hash.Update(input);
    return md5Hash.Finish();
}

bool VerifyMd5Hash(platform::Md5& md5Hash, std::istream& stream, std::string_view hash) {
    return Matches(GetMd5Hash(md5Hash, stream), hash);
}

bool VerifyMd5Hash(platform::Md5& md5Hash, std::string_view input, std::string_view hash) {
    return Matches(GetMd5Hash(md5Hash, input), hash);
}

}  // namespace lark::Md5Ex
