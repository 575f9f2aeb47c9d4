/*
 * Runs a popup's opening and closing animation by frames and seconds, and checks when each part
 * scales and when the callbacks fire.
 */
#include "framework/popup/PopupTween.h"

#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using PopupTweenTest = RuntimeTest;

TEST_F(PopupTweenTest, ThePartsComeInTurnAndTheCallbacksDoNotWaitForTheLast) {
    auto& tween = Spawn<PopupTween>();
    tween.MainBG = &tween.gameObject().CreateChild("Plate");
    tween.UIBot = &tween.gameObject().CreateChild("Bottom");
    int calls = 0;
    const rt::Delegate<> count{this, [&] { ++calls; }};

    tween.ShowPopup(count);
    RunFrames(17);
    EXPECT_EQ(tween.MainBG->localScale, rt::Vec3::All(1));
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    // The callback comes in the 18th frame, after the plate has reached full size and while the
    // bottom part still has its starting scale.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tween.UIBot->localScale, rt::Vec3::All(0.01f));
    RunSeconds(0.5f);
    EXPECT_EQ(tween.UIBot->localScale, rt::Vec3::All(1));

    tween.ClosePopup(count);
    // Closing hides the bottom part within the call; the plate then flattens along y.
    EXPECT_FALSE(tween.UIBot->activeSelf());
    RunFrames(1);
    EXPECT_EQ(calls, 2);
    RunSeconds(0.2f);
    EXPECT_EQ(tween.MainBG->localScale, (rt::Vec3{1, 0, 1}));
}

}  // namespace
}  // namespace lark::test
