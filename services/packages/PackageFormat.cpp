#include "services/packages/PackageFormat.h"

#include <algorithm>

#include "platform/md5/Md5.h"

namespace lark::package_format {

bool IsSafeName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos &&
           std::ranges::all_of(name, [](unsigned char c) { return c > ' ' && c < 127; });
}

bool IsHash(std::string_view hash) {
    return hash.size() == 32 && std::ranges::all_of(hash, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string HashOf(std::string_view bytes) {
    platform::Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

platform::Result<AssetBundle> Read(const std::string& name, std::string_view bytes,
                                   std::size_t mostBytes) {
    if (bytes.size() > mostBytes) {
        return platform::Failure{"larger than the " + std::to_string(mostBytes) + " bytes taken"};
    }
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object()) return platform::Failure{"not a JSON object"};
    if (const auto tag = json.find("format");
        tag != json.end() && !(tag->is_string() && *tag == kTag)) {
        return platform::Failure{"not a package of ours"};
    }
    if (const auto version = json.find("version");
        version != json.end() && !(version->is_number_integer() && *version == kVersion)) {
        return platform::Failure{"a package format this game does not know"};
    }
    const auto records = json.find("records");
    if (records == json.end() || !records->is_object()) {
        return platform::Failure{"no \"records\" object"};
    }
    AssetBundle bundle{.name = name, .records = *records};
    if (const auto sprites = json.find("sprites"); sprites != json.end()) {
        if (!sprites->is_array()) return platform::Failure{"\"sprites\" is not a list"};
        for (const nlohmann::json& sprite : *sprites) {
            if (!sprite.is_string()) return platform::Failure{"a sprite name that is no text"};
            bundle.sprites.push_back(sprite.get<std::string>());
        }
    }
    return bundle;
}

platform::Result<std::map<std::string, std::string>> ManifestOf(const AssetBundle& manifest,
                                                                std::vector<std::string>* refused) {
    const nlohmann::json* table = manifest.Record(kManifestRecord);
    if (!table || !table->is_object()) {
        return platform::Failure{std::string("no \"") + kManifestRecord + "\" record"};
    }
    std::map<std::string, std::string> hashes;
    for (const auto& [name, hash] : table->items()) {
        if (!IsSafeName(name) || name == kManifestName || !hash.is_string() ||
            !IsHash(hash.get<std::string>())) {
            if (refused) refused->push_back(name);
            continue;
        }
        hashes[name] = hash.get<std::string>();
    }
    return hashes;
}

}  // namespace lark::package_format
