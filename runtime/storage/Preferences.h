#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace rt {

// Small values that survive a restart, in "preferences.json" of the persistent folder. The runtime
// saves them when it loses the focus and when it quits. A key that is missing, or holds another
// type, reads as the fallback.
class Preferences {
public:
    // A damaged file is set aside. One that is there but cannot be read now stays as it is, and
    // this run keeps its values in memory only, as it does for an empty folder.
    explicit Preferences(const std::filesystem::path& folder);
    static Preferences& Current();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    void SetInt(std::string key, int value);
    void SetFloat(std::string key, float value);
    void SetString(std::string key, std::string value);

    bool Has(std::string_view key) const { return values_.contains(key); }
    void Delete(const std::string& key);
    void DeleteAll();

    // Writes the file if anything changed. False when it cannot, with an error line unless the
    // file could not be read.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Set(std::string key, Value value);
    template <class T>
    T Get(std::string_view key, T fallback) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool changed_ = false;
    bool isUnreadable_ = false;
};

}  // namespace rt
