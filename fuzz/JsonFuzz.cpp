// The JSON reader on any text: never a crash, and what it reads writes out as text that reads back
// to the same record.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"

namespace lark::fuzz {
namespace {

enum class Colour { Red = 1, Blue = 7 };

struct Inner {
    std::string name;
    std::vector<int> counts;

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, name, counts); }
};

// A field of every kind the reader knows.
struct Everything {
    bool flag = false;
    int number = 0;
    std::int64_t wide = 0;
    std::uint16_t small = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Colour colour = Colour::Red;
    Inner inner;
    std::vector<Inner> list;
    std::map<std::string, int> table;
    std::optional<Inner> maybe;
    std::shared_ptr<Inner> shared;
    std::vector<std::vector<std::string>> nested;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, flag, number, wide, small, ratio, precise, text, colour, inner, list,
                    table, maybe, shared, nested);
    }
};

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark::fuzz;
    namespace json = platform::json;
    const auto record = json::Read<Everything>(Text(data, size));
    if (!record) {
        Require(!record.error().empty(), "a failure says why");
        return 0;
    }
    const std::string written = json::Write(*record);
    const auto again = json::Read<Everything>(written);
    Require(static_cast<bool>(again), "what was written reads back", written);
    Require(json::Write(*again) == written, "a record writes the same text twice", written);
    return 0;
}
