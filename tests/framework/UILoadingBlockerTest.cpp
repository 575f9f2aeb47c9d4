/*
 * Checks that the loading blocker holds back pointer and back key together, and that a level
 * starts once both the intro effect and the level are ready. The level hands over a delegate,
 * which runs at once or when the intro ends.
 */
#include "framework/ui/UILoadingBlocker.h"

#include "framework/ui/BackButtonHandler.h"
#include "runtime/ui/Image.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

class UILoadingBlockerTest : public RuntimeTest {
protected:
    static bool IsBlocking() {
        const bool pointerBlocked = rt::Canvas::ElementAt({1, 1}) != nullptr;
        // Each query also checks that the back key is blocked exactly when the pointer is.
        EXPECT_EQ(BackButtonHandler::Instance()->IsBackButtonBlocking(), pointerBlocked);
        return pointerBlocked;
    }

    UILoadingBlocker& blocker = *UILoadingBlocker::Instance();
};

TEST_F(UILoadingBlockerTest, BlocksEvenWhileInvisible) {
    blocker.ShowLoadingBlocker(true);
    EXPECT_TRUE(IsBlocking());
    // Alpha 0 makes the blocker invisible but it still catches the pointer; closing restores the
    // colour.
    EXPECT_EQ(blocker.goBlocker->color.a, 0);
    EXPECT_FALSE(blocker.goFX_LoadingText->activeSelf());

    blocker.CloseLoadingBlocker();
    EXPECT_FALSE(IsBlocking());
    EXPECT_EQ(blocker.goBlocker->color, rt::kWhite);
}

TEST_F(UILoadingBlockerTest, TheIntroEndsWhenBothItAndTheLevelAreReadyInEitherOrder) {
    int starts = 0;
    const rt::Delegate<> start{this, [&] { ++starts; }};

    blocker.ShowGameEnterEffect();
    RunSeconds(2);
    EXPECT_TRUE(IsBlocking());
    blocker.LetsLevelStart(start);
    // Here the intro is already over, so the start runs within the call. In the second round the
    // level is ready first and the intro's end starts it.
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(IsBlocking());

    blocker.ShowGameEnterEffect();
    blocker.LetsLevelStart(start);
    EXPECT_TRUE(IsBlocking());
    RunSeconds(2);
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(IsBlocking());
}

TEST_F(UILoadingBlockerTest, ALevelDoesNotWaitForAnIntroThatIsNotShown) {
    bool started = false;
    blocker.ShowLoadingBlocker(false);
    UILoadingBlocker::AfterGameEnterEffect({this, [&] { started = true; }});
    EXPECT_TRUE(started);
    // The plain blocker was not raised for the intro, so starting the level leaves it up.
    EXPECT_TRUE(IsBlocking());
}

TEST_F(UILoadingBlockerTest, ALevelThatIsGoneAgainDoesNotLeaveTheScreenBlocked) {
    rt::GameObject& level = rt::GameObject::Create("Level");
    blocker.ShowGameEnterEffect();
    // The delegate belongs to the level object: once that is destroyed the action is skipped, yet
    // the blocker must still close.
    blocker.LetsLevelStart({&level, [] { FAIL(); }});
    level.Destroy();
    RunSeconds(2);
    EXPECT_FALSE(IsBlocking());
}

}  // namespace
}  // namespace lark::test
