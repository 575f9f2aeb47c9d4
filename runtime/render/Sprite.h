#pragma once

#include <compare>
#include <string>

namespace rt {

// A picture, by name. An empty name is no picture.
struct Sprite {
    std::string atlas;
    std::string name;

    auto operator<=>(const Sprite&) const = default;
    explicit operator bool() const { return !name.empty(); }
};

}  // namespace rt
