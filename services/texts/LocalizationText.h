#pragma once

#include <string>
#include <string_view>

namespace lark {

// Stand-in: no table of texts yet, so every key answers itself.
class LocalizationText {
public:
    static void Init() {}
    // The key's text in the player's language; the key itself when there is none.
    static std::string GetText(std::string_view key) { return std::string(key); }
};

}  // namespace lark
