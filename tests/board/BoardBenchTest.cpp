/*
 * Checks the test bench itself: that a board picture can be built, printed and matched against a
 * pattern, and that damaged links between slots, blocks and covers are reported as errors.
 */
#include "board/pieces/BlockFactory.h"
#include "devtools/support/BoardInvariants.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

using BoardBenchTest = BoardTest;

TEST_F(BoardBenchTest, APictureSurvivesBuildingAndPrinting) {
    const std::string picture =
        "b1      #    x\n"
        "R1_b3   |    ot2\n"
        "b2+oro4 .@tw b1~th2\n";
    Build("v - -\n" + picture);

    EXPECT_EQ(PictureOfBoard(), picture);
    EXPECT_TRUE(Slot(0, 2).blockSpawner);
    // The question mark stands for b1 and b2 here but not for R1_b3, which is why the next pattern
    // fails. The last one fails for having two rows against three.
    EXPECT_TRUE(BoardLooksLike("? # x \n * | * \n ?+oro4 * ?~th2"));
    EXPECT_FALSE(BoardLooksLike("? # x \n ? | * \n * * *"));
    EXPECT_FALSE(BoardLooksLike("* * * \n * * *"));
}

TEST_F(BoardBenchTest, TheWatchReportsABrokenBoard) {
    const std::pair<std::function<void()>, const char*> breakages[] = {
        {[] { Slot(0, 0).disconnectBlock(); }, "is lost"},
        {[] { Slot(1, 0).connectBlock(BlockAt(0, 0)); }, "does not name the slot that holds it"},
        {[] { Slot(0, 0).connectBlock(BlockFactory::Instance()->GetBlock("b3")); },
         "names a slot that does not hold it"},
        {[] { BlockAt(1, 0).DisconnectBlockCover(); }, "is lost"},
        {[] {
             Block& block = BlockAt(0, 0);
             Slot(0, 0).DestroyBlock();
             block.gameObject().SetActive(true);
         },
         "shows although it is back in the pool"},
    };
    for (const auto& [breakBoard, fault] : breakages) {
        // Each breakage gets a fresh board and one step in which the watch can notice it. One
        // fault may raise several errors, so the wanted text need only be among them.
        Build("b1 b2+oro1");
        breakBoard();
        Step();
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr(fault)));
    }

    Build("b1");
    BlockAt(0, 0).gameObject().localPosition.y = 0.5f;
    EXPECT_THAT(devtools::SettledBoardFaults(),
                ElementsAre(HasSubstr("is not in the middle of its slot")));
}

}  // namespace
}  // namespace lark::test
