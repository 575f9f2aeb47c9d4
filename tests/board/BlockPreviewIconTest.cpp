/*
 * Checks which special block a cluster promises on its icons, first through the plain rule from
 * size and code to preview, and then on a board after Check has gone over it.
 */
#include "board/input/BlockPreviewIconController.h"

#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

class BlockPreviewIconTest : public BoardTest {
protected:
    static std::string Icon(int col, int row) {
        return Slot(col, row).getBlock()->GetIcon()->sprite.name;
    }
};

TEST_F(BlockPreviewIconTest, AClusterPreviewsTheSpecialItsSizeWouldMake) {
    // Five blocks promise a rocket, seven a T, and ten a u with the digit of their colour. Without
    // a digit there is no such code, and "0" stands for no preview.
    const struct {
        std::size_t size;
        const char* code;
        const char* preview;
    } cases[] = {{4, "b1", "0"},   {5, "b1", "R"},   {6, "b1", "R"}, {7, "b1", "T"}, {9, "b1", "T"},
                 {10, "b3", "u3"}, {12, "b7", "u7"}, {10, "b", "0"}, {10, "", "0"}};
    for (const auto& [size, code, preview] : cases) {
        EXPECT_EQ(BlockPreviewIconController::PreviewCode(size, code), preview)
            << size << " " << code;
    }
}

TEST_F(BlockPreviewIconTest, BlocksOfAClusterShowThePreviewAndLoneSpecialsNoHighlight) {
    Build(R"(
        b2 b2 b3 b4 R0_b1 b4
        b1 b1 b1 b1 b1    R1_b2
        b3 b4 b3 b4 b3    R0_b3)");
    BlockPreviewIconController::Instance()->Check();
    EXPECT_EQ(Icon(0, 1), "Rocket_b1");
    EXPECT_EQ(Icon(4, 1), "Rocket_b1");
    EXPECT_EQ(Icon(0, 2), "b2");
    // The two rockets in the last column touch each other and are highlighted. The one at (4, 2)
    // has only ordinary blocks around it.
    EXPECT_TRUE(Slot(5, 1).HasAdjacencySpecialBlockEffect());
    EXPECT_TRUE(Slot(5, 0).HasAdjacencySpecialBlockEffect());
    EXPECT_FALSE(Slot(4, 2).HasAdjacencySpecialBlockEffect());
}

}  // namespace
}  // namespace lark::test
