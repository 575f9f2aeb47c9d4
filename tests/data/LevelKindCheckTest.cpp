/*
 * Checks that a level naming a kind the caller cannot build is refused when it is parsed. Each
 * case puts one code into one field of a playable level, parses it with the defaults to show that
 * the record itself is sound, then parses it again with a predicate that rules out a single
 * template.
 */
#include "data/level/LevelLayout.h"
#include "runtime/core/Format.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::HasSubstr;
using Field = std::string LevelData::*;

// 80 slashes separate the 81 slots of the board: "b1/T_r" already holds one and gets 79 more. The
// items may hold at most 80, or the count to append would be negative.
std::string Slots(std::string_view items) {
    return std::string(items).append(80 - std::ranges::count(items, '/'), '/');
}

LevelData PlainLevel() {
    return {.gid = 3,
            .block_data = Slots(""),
            .drop_rate = "b1_10/b2_10|b1_10/b2_10",
            .general_generator = "0_8/1_8"};
}

using LevelKindCheckTest = RuntimeTest;

// A board that names a kind which cannot be made would be built halfway and then throw.
TEST_F(LevelKindCheckTest, RefusesAKindThatCannotBeMadeWhereverItStands) {
    struct Case {
        Field field;
        std::string text;
        std::string_view unbuilt;  // Template name.
        std::string_view code;
    };
    // The code is the part the error must quote, without rate or group: "B_b2_1" is B_b2 at rate
    // 1, and "ot2_b3" is ot2 ending one group and b3 starting the next.
    const std::vector<Case> cases = {
        {&LevelData::block_data, Slots("T_b1"), "BlockTNT", "T_b1"},
        {&LevelData::block_data, Slots("b1/T_r"), "BlockTNT", "T_r"},
        {&LevelData::block_data, Slots("u3"), "BlockUFO", "u3"},
        {&LevelData::drop_rate, "b1_10/B_b2_1|b2_10", "BlockBoomerang", "B_b2"},
        {&LevelData::drop_block_data, "b1/ot2_b3", "BlockWood", "ot2"},
        {&LevelData::tile, "1_1_tw", "TileWater", "tw"},
        {&LevelData::tile_cover_data, "1_1_th2", "TileHideCover", "th2"},
        {&LevelData::block_cover_data, "1_1_opu6", "BlockPudding", "opu6"},
    };
    for (const Case& test : cases) {
        LevelData level = PlainLevel();
        level.*test.field = test.text;
        const auto plain = LevelLayout::Parse(level);
        ASSERT_TRUE(plain) << test.text << ": " << plain.error();
        const auto isBuilt = [&](const BlockSpec& kind) {
            return kind.templateName != test.unbuilt;
        };
        const auto layout = LevelLayout::Parse(level, BlockTables::Shipped(), isBuilt);
        ASSERT_FALSE(layout) << test.text;
        EXPECT_THAT(layout.error(),
                    HasSubstr(rt::Format("\"{0}\" is of a kind that this version", test.code)));
    }
}

}  // namespace
}  // namespace lark::test
