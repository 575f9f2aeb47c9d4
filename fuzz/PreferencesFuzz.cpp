// The preferences file: a file that cannot be used is kept whole beside it, and one that can holds,
// after the load and again after a save and a new start, exactly the usable values the file holds.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/files/Files.h"
#include "runtime/storage/Preferences.h"

namespace lark::fuzz {
namespace {

using Json = nlohmann::json;

constexpr const char* kChanged = "fuzz.changed";

// What the file says of the key, as the game reads it: a text, a number in the range of an int or
// a fraction in the range of a float; anything else is no value.
void RequireAsInFile(const rt::Preferences& preferences, const std::string& key, const Json& value,
                     std::string_view when) {
    const std::string what = std::string(when) + ": " + key;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const bool same =
            preferences.GetString(key, "a") == text && preferences.GetString(key, "b") == text;
        Require(same, "a text reads as in the file", what);
        return;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<double>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            const bool same = preferences.GetInt(key, 7) == value.get<std::int64_t>() &&
                              preferences.GetInt(key, 8) == value.get<std::int64_t>();
            Require(same, "a whole number reads as in the file", what);
            return;
        }
    } else if (value.is_number_float()) {
        const auto number = value.get<double>();
        if (std::abs(number) <= std::numeric_limits<float>::max()) {
            const bool same = preferences.GetFloat(key, 7) == static_cast<float>(number) &&
                              preferences.GetFloat(key, 8) == static_cast<float>(number);
            Require(same, "a fraction reads as in the file", what);
            return;
        }
    }
    Require(!preferences.Has(key), "a value that cannot be used is left out", what);
}

void RequireFile(const rt::Preferences& preferences, const Json& json, std::string_view when) {
    for (const auto& [key, value] : json.items()) {
        if (key != kChanged) RequireAsInFile(preferences, key, value, when);
    }
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lark::fuzz::KeepFilesInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark::fuzz;
    namespace fs = std::filesystem;
    const lark::test::TempFolder folder;
    const fs::path file = folder.path() / "preferences.json";
    const std::string_view input = Text(data, size);
    Require(static_cast<bool>(platform::WriteFileWhole(file, input)), "the file is written");

    rt::Preferences loaded(folder.path());
    const Json json = Json::parse(input, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        Require(KeptAside(file, input), "an unusable file is kept whole");
        return 0;
    }
    RequireFile(loaded, json, "loaded");
    loaded.SetInt(kChanged, 1);
    Require(loaded.Save(), "the preferences are saved");
    const rt::Preferences reloaded(folder.path());
    RequireFile(reloaded, json, "reloaded");
    Require(reloaded.GetInt(kChanged) == 1, "a value set is saved");
    return 0;
}
