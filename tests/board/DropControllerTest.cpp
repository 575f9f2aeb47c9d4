/*
 * Checks when the drop step ends and what holds it open: falling blocks, locks and second blasts.
 * The tests start or settle a drop on a small board and watch the controller from outside.
 */
#include "board/flow/DropController.h"

#include "board/result/LevelResultChecker.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

// Stands in for a block with a second blast. It counts the blast before running the callback,
// which may change the controller's list.
struct Digger : IDiggingBlock {
    void BoomDigging() override {
        ++blasts;
        if (onBlast) onBlast();
    }

    int blasts = 0;
    std::function<void()> onBlast;
};

class DropControllerTest : public BoardTest {
protected:
    static DropController& Drop() { return *DropController::Instance(); }
};

TEST_F(DropControllerTest, ASettledBoardEndsTheStepAtOnceAndShuffleFollowsLater) {
    Build("b1");
    int shuffles = 0;
    GameManager::Instance()->stepStarted.Add(
        {this, [&](LOGIC_SEQUENCE step) { shuffles += step == LOGIC_SEQUENCE::SHUFFLE; }});
    EXPECT_EQ(Settle(), 1);
    EXPECT_EQ(shuffles, 0);
    RunSeconds(1);
    EXPECT_EQ(shuffles, 1);
}

TEST_F(DropControllerTest, LocksAreCountedPerHolder) {
    Build("b1");
    const rt::Object stranger;
    // Removing a lock that was not added must not leave a debt. Two adds then need two removals by
    // the same holder, and the stranger's removal does not count.
    Drop().RemoveDropLockObject(this);
    Drop().AddDropLockObject(this);
    Drop().AddDropLockObject(this);
    StartDrop();

    Drop().RemoveDropLockObject(this);
    Drop().RemoveDropLockObject(&stranger);
    Step(5);
    EXPECT_TRUE(Drop().isCheckEnable());

    Drop().RemoveDropLockObject(this);
    Step();
    EXPECT_FALSE(Drop().isCheckEnable());
}

TEST_F(DropControllerTest, SecondBlastsWaitForRestAndHoldTheStepOpen) {
    Build("b1 .\n . b2");
    Digger first, setOffByFirst, armedByFirst;
    first.onBlast = [&] {
        EXPECT_EQ(BlockAt(0, 0).currentDropState(), BLOCK_DROP_STATE::IDLE);
        Drop().RemoveDiggingTNT(&setOffByFirst);
        Drop().AddDiggingTNT(&armedByFirst);
        Slot(1, 0).LockByTime(0.5f);
    };
    armedByFirst.onBlast = [] { EXPECT_TRUE(Slot(1, 0).IsOpen()); };
    // The first digger is entered twice but blasts once. During its blast it withdraws the second
    // and arms a third, which has to wait until the 0.5 s slot lock has run out.
    for (Digger* digger : {&first, &setOffByFirst, &first}) Drop().AddDiggingTNT(digger);

    Settle();
    EXPECT_EQ(first.blasts, 1);
    EXPECT_EQ(setOffByFirst.blasts, 0);
    EXPECT_EQ(armedByFirst.blasts, 1);
}

TEST_F(DropControllerTest, AfterAWinBlocksStillFallButTheStepNeverEnds) {
    Build("b1\n .");
    LevelResultChecker::level_finish = true;
    StartDrop();
    Step(100);
    EXPECT_BOARD("b1");
    EXPECT_TRUE(Drop().isCheckEnable());
}

}  // namespace
}  // namespace lark::test
