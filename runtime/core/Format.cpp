/*
 * Turns numbers into text and fills placeholders in a format. Substitute scans for braces and
 * hands what is between them to Expand, which gives nothing unless it is a valid index with an
 * optional width.
 */
#include "runtime/core/Format.h"

#include <array>
#include <charconv>
#include <optional>

namespace rt::detail {
namespace {

template <class T>
std::string Shortest(T value) {
    std::array<char, 32> buffer{};
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr};
}

// Small enough to be an argument's index or a width.
std::optional<unsigned char> SmallNumber(std::string_view digits) {
    // The type sets the limit: 256 is out of range and refused, as are an empty text, a sign and
    // trailing characters.
    unsigned char number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return number;
}

// What stands for the placeholder "1" or "1:D2".
std::optional<std::string> Expand(std::string_view placeholder,
                                  std::initializer_list<std::string> arguments) {
    const std::size_t padding = placeholder.find(":D");
    // Without ":D" the position is npos, and substr then takes the whole placeholder.
    const auto index = SmallNumber(placeholder.substr(0, padding));
    if (!index || *index >= arguments.size()) return std::nullopt;
    std::string text = arguments.begin()[*index];
    if (padding == std::string_view::npos) return text;

    const auto width = SmallNumber(placeholder.substr(padding + 2));
    if (!width) return std::nullopt;
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    // Zeros go after the minus sign, which does not count towards the width: "-5" with D2 becomes
    // "-05".
    if (text.size() - sign < *width) text.insert(sign, *width + sign - text.size(), '0');
    return text;
}

}  // namespace

std::string ToText(float value) {
    return Shortest(value);
}
std::string ToText(double value) {
    return Shortest(value);
}

std::string Substitute(std::string_view format, std::initializer_list<std::string> arguments) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            if (const auto value = Expand(format.substr(i + 1, close - i - 1), arguments)) {
                // The inserted text is not scanned again, so braces in an argument stay as they
                // are.
                text += *value;
                i = close;
                continue;
            }
        }
        // After a failed placeholder only its opening brace is copied, so one further in is still
        // found: "{x{0}" with the argument 7 gives "{x7".
        text += format[i];
    }
    return text;
}

}  // namespace rt::detail
