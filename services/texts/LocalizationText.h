#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lark {

// The game's texts by key, in the player's language. The table is assets/Language/Texts.csv: a
// header row "Key" and a column per language ("English", "German", "French", ...), then a row per
// key. Episode texts (DownloadLanguageText) merge in. The language is the device's (LANG on the
// desktop), else English.
class LocalizationText {
public:
    static constexpr const char* kTableFile = "Language/Texts.csv";
    static constexpr std::size_t kMostTableBytes = 1 << 20;

    // Reads the table if it is not read yet.
    static void Init();
    // The key's text in the player's language, else in English, else the key itself.
    static std::string GetText(std::string_view key);
    // The column the texts come from: "English" unless the device names a language the table has.
    static std::string CurrentLanguage();

    // Adds the rows of a CSV table in our layout; a key that is there already takes the new
    // texts. Rows read before a fault are added too. Returns what was wrong with the text, or
    // empty.
    static std::string Import(std::string_view csv);
    // What Import would say, without adding anything: empty for a whole table in our layout.
    static std::string Check(std::string_view csv);
};

}  // namespace lark
