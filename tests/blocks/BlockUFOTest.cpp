/*
 * Runs a UFO against the blocks of one colour and checks its timing, its choice of targets and
 * what it leaves behind. SetMatchingCode names the colour before the run; without it the UFO draws
 * one from the level's drop rates. A run sends a line to each target, hits them together and
 * returns the UFO to its pool, while the drop lock is held a little longer. Tests therefore check
 * the pool and the lock separately.
 */
#include "blocks/specials/BlockUFO.h"

#include "blocks/effects/EffectFactory.h"
#include "board/flow/DropController.h"
#include "board/pieces/BlockFactory.h"
#include "runtime/audio/Audio.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

class BlockUFOTest : public BoardTest {
protected:
    static BlockUFO& UfoAt(int col, int row) { return dynamic_cast<BlockUFO&>(BlockAt(col, row)); }
    static bool HasDropLock() { return DropController::Instance()->HasDropLock(); }

    // Game seconds from the run until the condition holds.
    float SecondsUntil(const std::function<bool()>& condition) {
        // Measured on the game clock, so the result is only as fine as a frame. If the condition
        // does not come true within the limit, the expectation fails and the value returned means
        // nothing.
        const double start = runtime().clock().time();
        EXPECT_TRUE(RunUntil(condition, 600));
        return static_cast<float>(runtime().clock().time() - start);
    }
};

// Lines start 0.05 s apart and the hit comes 0.8 s after the last start: with one target at 0.8 s,
// with ten at 9 * 0.05 + 0.8 = 1.25 s. Slot 1_0 holds a target on both boards, so its emptying
// marks the hit.
TEST_F(BlockUFOTest, HitsEveryBlockOfItsColourAtOnceWhenTheLastLineHasLanded) {
    const struct {
        const char* board;
        int targets;
    } cases[] = {{"UFO b1 b2", 1},
                 {"b1 b1 b2 b2 b2 b2 b2 b2 b2\n UFO b1 b1 b1 b1 b1 b1 b1 b1", 10}};
    for (const auto& [board, targets] : cases) {
        SCOPED_TRACE(targets);
        Build(board);
        BlockUFO& ufo = UfoAt(0, 0);
        ufo.SetMatchingCode("b1");
        ufo.Run();
        const float last = 0.05f * static_cast<float>(targets - 1);
        EXPECT_NEAR(SecondsUntil([] {
                        return !BlockFactory::Instance()->activatedBlocks().empty() &&
                               TileSlot::GetBlockFromTile(&Slot(1, 0)) == nullptr;
                    }),
                    last + 0.8f, 0.05f);  // Each timer of the chain ends on a frame.
        EXPECT_TRUE(ufo.IsReturnedPool);
        EXPECT_TRUE(HasDropLock());
        // The clock starts anew here, so this is the time the lock outlasts the hit, not the
        // length of the run.
        EXPECT_NEAR(SecondsUntil([] { return !HasDropLock(); }), 0.36f, 0.03f);
        EXPECT_THAT(rt::Audio::Current().history(), testing::Contains("qz_sfx_in_wild_shoot"));
        EXPECT_EQ(PictureOfBoard().find("b1"), std::string::npos);
        RunSeconds(2);
        EXPECT_TRUE(EffectFactory::Instance()->NoRemainEffect());
    }
}

TEST_F(BlockUFOTest, OnlyMatchableBlocksOfItsColourAreTargets) {
    Build("UFO b1+oac2 ot2 b2 b1 b2 b2 b1+oro2");
    UfoAt(0, 0).SetMatchingCode("b1");
    UfoAt(0, 0).Run();
    RunSeconds(2);
    // A rope lets its block match, so the rope takes the hit; acrylic does not.
    EXPECT_BOARD(". b1+oac2 ot2 b2 . b2 b2 b1+oro1");
}

TEST_F(BlockUFOTest, HitAgainWhileBusyItRunsOnce) {
    Build("UFO b3 b3");
    BlockUFO& ufo = UfoAt(0, 0);
    ufo.SetMatchingCode("b3");
    Slot(0, 0).OnDamageBy(nullptr);
    // The second hit arrives before any frame has passed, while the first run is under way; one
    // shot in the sound history shows that it was ignored.
    Slot(0, 0).OnDamageBy(nullptr);
    RunSeconds(2);
    EXPECT_EQ(std::ranges::count(rt::Audio::Current().history(), "qz_sfx_in_wild_shoot"), 1);
    EXPECT_BOARD(". . .");
    EXPECT_FALSE(HasDropLock());
}

TEST_F(BlockUFOTest, WithNothingOfItsColourItClosesAndLeavesAtOnce) {
    Build("UFO b2");
    BlockUFO& ufo = UfoAt(0, 0);
    ufo.SetMatchingCode("b1");
    ufo.Run();
    // No frame has run since the call, so the lock and the pool must be settled within Run itself.
    // A lock kept here would hold up the board with no line left to release it.
    EXPECT_FALSE(HasDropLock());
    EXPECT_TRUE(ufo.IsReturnedPool);
    EXPECT_BOARD(". b2");
}

TEST_F(BlockUFOTest, WithoutAColourItDrawsOneFromTheDropRates) {
    LevelData level = LevelFromPicture("UFO b4 b4 b2");
    // With b4 as the only colour in the rates the draw is certain, and b2 has to survive.
    SetDropRates(level, "b4_100");
    Build(level);
    Slot(0, 0).OnDamageBy(nullptr);
    RunSeconds(2);
    EXPECT_BOARD(". . . b2");
}

TEST_F(BlockUFOTest, OnASplashTileItLeavesSplashOnEverySlotItHits) {
    LevelData level = LevelFromPicture("UFO@tsp b1 b2 b1");
    level.game_mode = GameDefine::SPLASH_MODE;
    level.goal_data = "tsp_9";
    Build(level);
    UfoAt(0, 0).SetMatchingCode("b1");
    UfoAt(0, 0).Run();
    RunSeconds(2);
    // The slot of b2 stays dry because it was no target, though it lies between two that were.
    EXPECT_BOARD(".@tsp .@tsp b2 .@tsp");
}

TEST_F(BlockUFOTest, ReusedWhileItsLinesFlyTheOldRunEndsAndTheNewOneIsLeftAlone) {
    Build("UFO b1 b1 . b2");
    BlockUFO& ufo = UfoAt(0, 0);
    ufo.SetMatchingCode("b1");
    ufo.Run();
    // The UFO leaves its slot with its lines still in the air, and the pool hands the same object
    // out again. The old run still breaks both b1 and frees the lock, but must not start, move or
    // return the UFO now at 3_0.
    Slot(0, 0).DestroyBlock();
    auto& again = dynamic_cast<BlockUFO&>(BlockFactory::Instance()->GetBlock("UFO"));
    ASSERT_EQ(&again, &ufo);
    Slot(3, 0).AddBlock(again);
    RunSeconds(2);
    EXPECT_BOARD(". . . UFO b2");
    EXPECT_FALSE(again.isRun());
    EXPECT_FALSE(HasDropLock());
}

}  // namespace
}  // namespace lark::test
