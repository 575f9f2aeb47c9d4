/*
 * Asks the placeholder atlas for the picture of each shipped block spec, and of its goal code
 * where it has one, then searches logLines, because a missing picture shows up there as an
 * "Unknown sprite" line.
 */
#include "data/tables/BlockTables.h"
#include "runtime/art/PlaceholderAtlas.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using KindPicturesTest = RuntimeTest;

TEST_F(KindPicturesTest, EveryShippedKindAndGoalHasAPicture) {
    const auto& kinds = BlockTables::Shipped().blockSpecDB.blockSpecList;
    ASSERT_FALSE(kinds.empty());
    for (const BlockSpec& kind : kinds) {
        rt::art::PlaceholderFor({kind.blockAtlas, kind.code});
        if (!kind.goal_code.empty()) rt::art::PlaceholderFor({kind.blockAtlas, kind.goal_code});
    }
    EXPECT_THAT(logLines, ::testing::Each(::testing::Not(::testing::HasSubstr("Unknown sprite"))));
}

}  // namespace
}  // namespace lark::test
