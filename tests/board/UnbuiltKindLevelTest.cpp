#include "blocks/LevelTemplates.h"
#include "data/level/LevelCodes.h"
#include "runtime/core/World.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A code that a level may hold but whose kind has no template in this build, or empty.
std::string UnbuiltCode() {
    InstallLevelTemplates();
    const BlockTables& tables = BlockTables::Shipped();
    for (const char* code : {"T_r", "B_r", "u1", "T_b1", "B_b1"}) {
        const BlockSpec* kind = tables.blockSpecDB.getBlockSpec(tables.BlockKindCode(code));
        if (kind && !rt::World::Current().HasTemplate(kind->templateName)) return code;
    }
    return {};
}

using UnbuiltKindLevelTest = RuntimeTest;

// Today such a level builds half its board and then throws; the check refuses it whole.
TEST_F(UnbuiltKindLevelTest, ALevelWithAKindThatCannotBeMadeIsRefusedBeforeTheBoardIsBuilt) {
    const std::string code = UnbuiltCode();
    if (code.empty()) GTEST_SKIP() << "every special kind is built";
    const LevelData level{.gid = 4,
                          .block_data = "b1/b2/" + code + std::string(78, '/'),
                          .drop_rate = "b1_10/b2_10",
                          .goal_data = "b1_10",
                          .general_generator = "0_8",
                          .move = 10};
    LevelPlayer player(level);
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Level 4 cannot be played: block_data: \"" +
                                                    code + "\" is of a kind that this version")));
    EXPECT_FALSE(player.IsPlayersTurn());
}

}  // namespace
}  // namespace lark::test
