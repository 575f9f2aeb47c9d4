#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "services/packages/AssetBundle.h"

namespace lark {

// Our asset package file: a JSON object of named data records and sprite names,
//   {"format": "larkspire-package", "version": 1, "records": {...}, "sprites": [...]}
// where the format tag and its version may be left out. The manifest package ("Android") holds
// the record "assetbundlemanifest": package name -> the MD5 of that package's file.
namespace package_format {

inline constexpr const char* kTag = "larkspire-package";
inline constexpr int kVersion = 1;
inline constexpr std::size_t kMostPackageBytes = 4 << 20;
inline constexpr std::size_t kMostManifestBytes = 256 << 10;
inline constexpr const char* kManifestName = "Android";
inline constexpr const char* kManifestRecord = "assetbundlemanifest";
// The manifest's own hash: it is checked by its format alone.
inline constexpr std::string_view kZeroHash = "00000000000000000000000000000000";

// A package name that may become a file name: not empty, no "/", "\\" or "..".
bool IsSafeName(std::string_view name);
// 32 lowercase hexadecimal digits.
bool IsHash(std::string_view hash);
std::string HashOf(std::string_view bytes);

// The package in the bytes, when they are one within `mostBytes`; else why not.
platform::Result<AssetBundle> Read(const std::string& name, std::string_view bytes,
                                   std::size_t mostBytes);
// The manifest's table. Entries with an unsafe name or a malformed hash are left out, and named
// in `refused` when given.
platform::Result<std::map<std::string, std::string>> ManifestOf(
    const AssetBundle& manifest, std::vector<std::string>* refused = nullptr);

}  // namespace package_format
}  // namespace lark
