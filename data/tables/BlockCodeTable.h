#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace lark {

// Maps one code to another.
struct BlockCodeTable {
    std::map<std::string, std::string, std::less<>> codeTable;

    // Empty for a code that the table does not list.
    std::string GetDefaultCode(std::string_view code) const {
        const auto found = codeTable.find(code);
        return found == codeTable.end() ? std::string() : found->second;
    }

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, codeTable); }
};

}  // namespace lark
