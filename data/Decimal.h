#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace lark {

// The value of a text that is a decimal integer and nothing else.
inline std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end) return std::nullopt;
    return value;
}

}  // namespace lark
