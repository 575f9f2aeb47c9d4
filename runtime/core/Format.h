#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

namespace detail {
std::string ToText(float value);
std::string ToText(double value);
std::string Substitute(std::string_view format, std::initializer_list<std::string> arguments);
}  // namespace detail

// Texts as they are, "True" or "False", enumerations as numbers, the shortest exact decimals.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::ToText(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::string(value);
    }
}

// Fills the placeholders "{0}", "{1}", ...; "{0:D2}" pads a number with zeros to two digits.
// Anything else in braces stays as it is, so a text from outside cannot make this fail.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return detail::Substitute(format, {ToText(args)...});
}

}  // namespace rt
