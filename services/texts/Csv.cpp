/*
 * Reads CSV text in one pass, a byte at a time, with two flags that tell whether the scan is
 * inside a quoted field or just past its closing quote. The encoding check stands apart: ParseCsv
 * does not look at encoding, so a caller that needs UTF-8 calls IsValidUtf8 on the text itself.
 */
#include "services/texts/Csv.h"

#include <cstdint>

namespace lark {

CsvTable ParseCsv(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    CsvTable table;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;     // Inside a quoted field.
    bool wasQuoted = false;  // The field began with a quote, which has closed.
    int line = 1;
    const auto endField = [&] {
        row.push_back(std::move(field));
        // A moved-from string has no specified content, so it is cleared before the next field is
        // built in it.
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        table.rows.push_back(std::move(row));
        row.clear();
        ++line;
    };
    const auto fail = [&](const char* what) {
        table.error = std::string(what) + " at line " + std::to_string(line);
        return table;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "\r" without "\n" after it is no line end and stays in the field as text.
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if (quoted) {
            if (c == '"') {
                // The second quote of a pair is skipped here, or it would close the field: "a""b"
                // in quotes reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else if (lineEnd) {
                field += '\n';
                if (c == '\r') ++i;
            } else {
                field += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
        } else if (lineEnd) {
            if (c == '\r') ++i;
            endRow();
        } else if (wasQuoted) {
            return fail("text after a closing quote");
        } else if (c == '"') {
            if (!field.empty()) return fail("a quote inside a field that is not quoted");
            quoted = true;
        } else {
            field += c;
        }
    }
    if (quoted) return fail("a quoted field left open");
    // The last line may lack its line break. wasQuoted covers a last line that is just "", which
    // leaves both field and row empty yet is a row of one empty field.
    if (!field.empty() || !row.empty() || wasQuoted) endRow();
    return table;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        int length = 0;
        std::uint32_t point = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            point = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            point = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            point = byte & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        // Indexed by length: the least code point that needs so many bytes. C0 80 gives 0, below
        // 0x80, and is refused as overlong; E2 82 AC gives 0x20AC, above 0x800, and passes. UTF-16
        // surrogates are refused too.
        constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace lark
