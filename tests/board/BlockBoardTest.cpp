/*
 * Tests how the board and its slots come and go, and how single pieces are moved to another
 * drawing layer. BlockBoard slides its whole root in and out; MapAppearAndDisAppearEffect scales
 * the slots one after another from the top left to the bottom right and reports "complete" at the
 * end. Both are timed by running frames, and completions counts their callbacks.
 */
#include "board/setup/BlockBoard.h"

#include "board/model/Tile.h"
#include "board/pieces/BlockCover.h"
#include "board/setup/LayerChangerIngameObject.h"
#include "board/setup/MapAppearAndDisAppearEffect.h"
#include "framework/ui/BackButtonHandler.h"
#include "runtime/input/Collider.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using rt::Vec3;

class BlockBoardTest : public BoardTest {
protected:
    // Each call adds the listener again, so a test should call it once and keep the reference, or
    // completions may count double.
    MapAppearAndDisAppearEffect& Wave() {
        auto& wave = *BlockBoard::Instance()->gameObject().Get<MapAppearAndDisAppearEffect>();
        wave.AddEventListener("complete", {this, [this](std::string_view) { ++completions; }});
        return wave;
    }
    static float ScaleOf(const rt::Behaviour& piece) { return piece.gameObject().localScale.x; }

    int completions = 0;
};

TEST_F(BlockBoardTest, WaitsOnTheLeftSlidesInAndLeavesToTheRight) {
    rt::GameObject& root = rt::GameObject::Create("Board");
    root.localPosition = {3, -4, 2};
    auto& board = root.Add<BlockBoard>();
    // Adding the component is enough to move the root to its waiting place: y is kept and z
    // becomes 0.
    EXPECT_EQ(root.position(), (Vec3{-17, -4, 0}));

    board.MoveOnLevelStart([this] { ++completions; });
    // The slide takes 30 frames, and the callback comes on the last one, not before.
    RunFrames(29);
    EXPECT_EQ(completions, 0);
    RunFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(root.position(), (Vec3{-4, -4, 0}));

    board.MoveOnLevelEnd();
    RunFrames(30);
    EXPECT_EQ(root.position(), (Vec3{11, -4, 0}));
}

TEST_F(BlockBoardTest, SlotsGrowInAWaveFromTheTopLeft) {
    // The picture fills only the bottom row of the 9 x 9 board. The wave starts at (0, 8), so (8,
    // 0) is the last slot in its way.
    Build("# . . . . . . . b1+oro4");
    const auto& collider = *Slot(8, 0).gameObject().Get<rt::Collider>();
    auto& wave = Wave();
    wave.LevelStart();
    EXPECT_FLOAT_EQ(wave.Duration(), 0.42f);

    RunSeconds(1.25f);
    EXPECT_EQ(ScaleOf(Slot(0, 8)), 1);
    EXPECT_EQ(ScaleOf(Slot(8, 0)), 0);
    EXPECT_EQ(ScaleOf(*Slot(8, 0).GetBlockCover()), 0);
    // The collider stays off while the slot has not grown, so it cannot be touched early.
    EXPECT_FALSE(collider.enabled());
    EXPECT_EQ(completions, 0);

    RunSeconds(0.27f);
    EXPECT_EQ(ScaleOf(BlockAt(8, 0)), 1);
    EXPECT_EQ(ScaleOf(*Slot(8, 0).GetBlockCover()), 1);
    EXPECT_TRUE(collider.enabled());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(wave.Duration(), 0);
    // The hole in the picture stays switched off; the wave must not bring it up.
    EXPECT_FALSE(Slot(0, 0).gameObject().activeSelf());
}

TEST_F(BlockBoardTest, SlotsShrinkAwayFromTheBottomRightWithWhatTheyThenHold) {
    Build("b1 . . . . . . . .");
    // Unblocked first, so that the block seen below can only come from LevelFinish.
    BackButtonHandler::Instance()->BlockBackButton(false);
    auto& wave = Wave();
    wave.waterEffect = &rt::GameObject::Create("Water");
    wave.LevelFinish();
    EXPECT_FALSE(wave.waterEffect->activeSelf());
    EXPECT_TRUE(BackButtonHandler::Instance()->IsBackButtonBlocking());

    Block& block = BlockAt(0, 0);
    // The block changes slot after the wave has begun. It must shrink with its new slot, so the
    // effect has to look up what a slot holds when its turn comes and not at the start.
    block.LeaveSlot();
    Slot(8, 0).AddBlock(block);
    RunSeconds(0.25f);
    EXPECT_EQ(ScaleOf(block), 0);
    EXPECT_FALSE(Slot(8, 0).gameObject().activeSelf());
    EXPECT_TRUE(Slot(0, 8).gameObject().activeSelf());
    RunSeconds(1.3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(BlockBoardTest, LayerChangerMovesOnePieceOfItsSlotAtATime) {
    Build("b1+oro4@tw");
    auto& changer = Spawn<LayerChangerIngameObject>();
    // No slot has been given yet, so this must pass without one. The 5 leaves no trace: the block
    // ends up at 6.
    changer.ChangeBlockLayer("UI", 5);
    changer.LayerChange(&Slot(0, 0), "UI", 6);
    EXPECT_EQ(BlockAt(0, 0).GetCurrentSortingOrder(), 6);
    // LayerChange moves the block alone; the cover waits for its own call.
    EXPECT_EQ(Slot(0, 0).GetBlockCover()->GetCurrentLayer(), "Block");

    changer.ChangeBlockCoverLayer("UI", 7);
    changer.ChangeTileLayer("UI", 4);
    changer.ChangeTileCoverLayer("UI", 5);
    EXPECT_EQ(changer.targetBlockCover->GetCurrentSortingOrder(), 7);
    EXPECT_EQ(changer.targetTile->gameObject().Get<rt::SpriteRenderer>()->sortingOrder, 4);
    // The slot has no tile cover, so the call for it must cope with finding none.
    EXPECT_FALSE(changer.targetTileCover);
}

}  // namespace
}  // namespace lark::test
