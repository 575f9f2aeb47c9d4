#include "board/flow/GameManager.h"
#include "data/level/LevelDataParser.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using UnbuiltKindLevelTest = RuntimeTest;

// Such a level built half its board and then threw; the scene's check refuses it whole. Every
// kind is built now, so the test takes one away.
TEST_F(UnbuiltKindLevelTest, ALevelWithAKindThatCannotBeMadeIsRefusedBeforeTheBoardIsBuilt) {
    const std::string code = "T_r";
    const LevelData level{.gid = 4,
                          .block_data = "b1/b2/" + code + std::string(78, '/'),
                          .drop_rate = "b1_10/b2_10",
                          .goal_data = "b1_10",
                          .general_generator = "0_8",
                          .move = 10};
    LevelPlayer player(level);
    LevelDataParser& parser = *GameManager::Instance()->levelDataParser;
    ASSERT_TRUE(parser.isKindBuilt);
    parser.isKindBuilt = [](const BlockSpec& kind) { return kind.templateName != "BlockTNT"; };
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Level 4 cannot be played: block_data: \"" +
                                                    code + "\" is of a kind that this version")));
    EXPECT_FALSE(player.IsPlayersTurn());
}

}  // namespace
}  // namespace lark::test
