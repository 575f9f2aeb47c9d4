#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace lark {

// Counts come from files and from the server, so sums stop at the ends of the range and never wrap.

constexpr int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

constexpr int SaturatingAdd(int a, std::int64_t b) {
    return Saturate(a + b);
}

}  // namespace lark
