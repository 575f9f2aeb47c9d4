#pragma once

#include <string>

namespace lark::StringUtil {

// 1234567 gives "1,234,567".
std::string FormatNumber(int number);

}  // namespace lark::StringUtil
