#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/md5/Md5.h"

// Digests as 32 lowercase hexadecimal digits.
namespace lark::Md5Ex {

// Of the rest of the stream; empty when it cannot be read.
std::string GetMd5Hash(platform::Md5& md5Hash, std::istream& stream);
std::string GetMd5Hash(platform::Md5& md5Hash, std::string_view input);

// `hash` may be in either letter case.
bool VerifyMd5Hash(platform::Md5& md5Hash, std::istream& stream, std::string_view hash);
bool VerifyMd5Hash(platform::Md5& md5Hash, std::string_view input, std::string_view hash);

}  // namespace lark::Md5Ex
