// The block tables as their file holds them: they read back the same after a trip through the
// writer, every listed kind is found by its code, and a level checked against them never throws.
#include "data/level/LevelLayout.h"
#include "data/tables/BlockTables.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "runtime/core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    namespace json = platform::json;
    const auto tables = json::Read<BlockTables>(Text(data, size));
    if (!tables) return 0;

    const std::string written = json::Write(*tables);
    const auto again = json::Read<BlockTables>(written);
    Require(again && json::Write(*again) == written, "the tables write the same twice", written);

    try {
        for (const BlockSpec& kind : tables->blockSpecDB.blockSpecList) {
            const BlockSpec* found = tables->blockSpecDB.getBlockSpec(kind.code);
            Require(found && found->code == kind.code, "a kind is found by its code", kind.code);
        }
    } catch (const rt::Error&) {
        return 0;  // Two records with one code: refused when first looked up, as promised.
    }

    // Every code of the tables, in every field of a level.
    std::string slots, rates;
    for (const BlockSpec& kind : tables->blockSpecDB.blockSpecList) {
        slots += kind.code + '/';
        rates += kind.code + "_1/";
        (void)tables->BlockKindCode(kind.code);
    }
    const LevelData level{.tile = "1_1_" + slots.substr(0, slots.find('/')),
                          .block_data = slots,
                          .drop_rate = rates,
                          .goal_data = rates,
                          .general_generator = "0_8"};
    (void)LevelLayout::Parse(level, *tables);
    return 0;
}
