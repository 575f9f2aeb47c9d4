#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace lark {

// A loaded asset package: named data records and the names of the sprites it brings. Packages
// hold data only; a sprite is drawn by its name (runtime/art).
struct AssetBundle {
    std::string name;
    nlohmann::json records = nlohmann::json::object();  // Record name -> record.
    std::vector<std::string> sprites;

    // The record of that name, or null.
    const nlohmann::json* Record(std::string_view recordName) const {
        const auto found = records.find(recordName);
        return found == records.end() ? nullptr : &*found;
    }
    bool HasSprite(std::string_view sprite) const {
        for (const auto& own : sprites)
            if (own == sprite) return true;
        return false;
    }
};

}  // namespace lark
