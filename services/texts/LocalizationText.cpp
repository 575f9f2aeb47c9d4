/*
 * Holds one table for the whole game, from key to language to text, and looks texts up in it. The
 * table fills on first use: GetText, CurrentLanguage and Import each call Init, which does its
 * work once. Parse serves both Import, which adds rows, and Check, which passes no table and just
 * gets the verdict.
 */
#include "services/texts/LocalizationText.h"

#include <algorithm>
#include <map>

#include "platform/device/Device.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Folders.h"
#include "services/texts/Csv.h"

namespace lark {
namespace {

constexpr const char* kEnglish = "English";

// The transparent std::less<> lets find take a string_view without building a string for each
// lookup.
struct Table {
    bool running = false;
    std::string language = kEnglish;
    // Key -> language -> text.
    std::map<std::string, std::map<std::string, std::string>, std::less<>> terms;
};

Table& TheTable() {
    static auto& table = rt::Static<Table>();
    return table;
}

// The column of the language a locale such as "de_DE.UTF-8" names.
std::string LanguageOf(std::string_view locale) {
    static const std::map<std::string, std::string, std::less<>> kNames{
        {"de", "German"},     {"en", kEnglish},   {"es", "Spanish"}, {"fr", "French"},
        {"it", "Italian"},    {"ja", "Japanese"}, {"ko", "Korean"},  {"nl", "Dutch"},
        {"pt", "Portuguese"}, {"ru", "Russian"},  {"zh", "Chinese"},
    };
    // Cut at the first separator: "pt-BR" gives "pt", so Portuguese. A code that is not in the
    // list, or an empty one, gives English.
    std::string code(locale.substr(0, locale.find_first_of("_.@-")));
    std::ranges::transform(code, code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = kNames.find(code);
    return found == kNames.end() ? kEnglish : found->second;
}

// The table's rows, and what was wrong with the text.
std::string Parse(std::string_view csv, Table* into) {
    // These first three tests refuse the text before a row is added. A fault the parser met later
    // is returned at the end, when the rows before it are already in.
    if (csv.size() > LocalizationText::kMostTableBytes) return "larger than the bytes taken";
    if (!IsValidUtf8(csv)) return "not UTF-8 text";
    const CsvTable table = ParseCsv(csv);
    if (table.rows.empty() || table.rows[0].empty() || table.rows[0][0] != "Key") {
        return "no header row beginning with \"Key\"";
    }
    if (into) {
        const std::vector<std::string>& header = table.rows[0];
        for (std::size_t r = 1; r < table.rows.size(); ++r) {
            const std::vector<std::string>& row = table.rows[r];
            // An empty line parses as a row of one empty field and is skipped here too.
            if (row.empty() || row[0].empty()) continue;
            auto& texts = into->terms[row[0]];
            texts.clear();  // Replaced, not mixed with the texts it had.
            // Rows may be shorter or longer than the header. With the header Key,English,German
            // the row "hi,Hello," stores just the English text, as an empty cell is left out, and
            // GetText then falls back to English for a German player.
            for (std::size_t c = 1; c < row.size() && c < header.size(); ++c) {
                if (!header[c].empty() && !row[c].empty()) texts[header[c]] = row[c];
            }
        }
    }
    return table.error;
}

}  // namespace

void LocalizationText::Init() {
    Table& table = TheTable();
    if (table.running) return;
    // Set before the file is read, so a failed read is logged once and not repeated on each
    // lookup.
    table.running = true;
    table.language = LanguageOf(platform::Device::Current().Describe().language);
    const auto path = rt::Folders::Current().readOnly / kTableFile;
    const auto bytes = platform::ReadFile(path);
    if (!bytes) {
        return rt::LogError("The texts {0} cannot be read: {1}; keys show as they are",
                            path.string(), bytes.error());
    }
    if (const std::string error = Parse(*bytes, &table); !error.empty()) {
        rt::LogError("The texts {0} are damaged: {1}", path.string(), error);
    }
}

std::string LocalizationText::GetText(std::string_view key) {
    Init();
    const Table& table = TheTable();
    const auto found = table.terms.find(key);
    if (found == table.terms.end()) return std::string(key);
    // A key whose row had no text in either language ends at the last return, like an unknown key.
    for (const std::string& language : {table.language, std::string(kEnglish)}) {
        if (const auto text = found->second.find(language); text != found->second.end()) {
            return text->second;
        }
    }
    return std::string(key);
}

std::string LocalizationText::CurrentLanguage() {
    Init();
    return TheTable().language;
}

std::string LocalizationText::Import(std::string_view csv) {
    // The shipped table must be in first: read afterwards, it would replace the imported texts of
    // the same keys.
    Init();
    return Parse(csv, &TheTable());
}

std::string LocalizationText::Check(std::string_view csv) {
    // Needs no Init, since without a table to fill the shared one is not touched.
    return Parse(csv, nullptr);
}

}  // namespace lark
