// The preferences file: a file that cannot be used is kept whole beside it, and every usable value
// of one that can reads the same after a save and a new start.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/files/Files.h"
#include "runtime/storage/Preferences.h"

namespace lark::fuzz {
namespace {

using Json = nlohmann::json;

void RequireSame(const rt::Preferences& before, const rt::Preferences& after, const Json& json) {
    for (const auto& [key, value] : json.items()) {
        Require(before.Has(key) == after.Has(key), "a value outlives a save", key);
        if (!before.Has(key)) continue;
        if (value.is_string()) {
            Require(before.GetString(key) == after.GetString(key), "a text reads back", key);
        } else if (value.is_number_integer()) {
            Require(before.GetInt(key, 7) == after.GetInt(key, 7), "a number reads back", key);
        } else {
            Require(before.GetFloat(key) == after.GetFloat(key), "a fraction reads back", key);
        }
    }
}

}  // namespace
}  // namespace lark::fuzz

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
    loaded.SetInt("fuzz.changed", 1);
    Require(loaded.Save(), "the preferences are saved");
    const rt::Preferences reloaded(folder.path());
    RequireSame(loaded, reloaded, json);
    return 0;
}
