/*
 * Puts thousands separators into an int's decimal text.
 */
#include "framework/util/StringUtil.h"

namespace lark::StringUtil {

std::string FormatNumber(int number) {
    std::string text = std::to_string(number);
    // The sign is no digit: without this, -123 would become "-,123".
    const int firstDigit = number < 0 ? 1 : 0;
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) {
        text.insert(at, 1, ',');
    }
    return text;
}

}  // namespace lark::StringUtil
