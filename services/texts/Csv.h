#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lark {

// A comma-separated table as RFC 4180 has it: fields in double quotes may hold commas, line
// breaks and doubled quotes; lines end in "\r\n" or "\n". A line break inside a quoted field
// reads as "\n" either way. A UTF-8 byte order mark at the start is dropped.
struct CsvTable {
    std::vector<std::vector<std::string>> rows;
    // Why the text is no whole table (a quote left open, text after a closing quote), with the
    // line. The rows read before the fault are kept.
    std::string error;
};

CsvTable ParseCsv(std::string_view text);

bool IsValidUtf8(std::string_view text);

}  // namespace lark
