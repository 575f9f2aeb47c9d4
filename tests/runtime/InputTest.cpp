/*
 * Checks that pointer and key events sent within one frame are played out over several, so that
 * none is lost, and that point queries on colliders follow transforms, tags and what is switched
 * off.
 */
#include "runtime/input/Input.h"

#include "runtime/input/Collider.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using InputTest = RuntimeTest;

TEST_F(InputTest, AFlickWithinOneFrameIsSeenAsDownMovedUp) {
    rt::Input& input = rt::Input::Current();
    input.MovePointer({5, 5});
    input.PressPointer({10, 10});
    input.MovePointer({30, 10});
    input.MovePointer({60, 15});
    input.ReleasePointer();
    input.ReleasePointer();
    input.ReleaseBackKey();

    std::vector<std::string> frames;
    for (int i = 0; i < 7; ++i) {
        RunFrames(1);
        frames.push_back(rt::Format("{0}{1}{2}{3}{4},{5}", input.PointerDown() ? "down " : "",
                                    input.PointerHeld() ? "held " : "",
                                    input.PointerUp() ? "up " : "",
                                    input.BackKeyReleased() ? "back " : "", input.PointerDelta().x,
                                    input.PointerDelta().y));
    }
    // The press waits for the frame after the first move and brings no delta, although the pointer
    // jumps. The two moves while held join into one: (60, 15) - (10, 10) = 50,5. The second
    // release finds nothing held and reports no second up.
    EXPECT_THAT(frames, ::testing::ElementsAre("5,5", "down held 0,0", "held 50,5", "up 0,0", "0,0",
                                               "back 0,0", "0,0"));
    EXPECT_EQ(input.PointerPosition(), (rt::Vec2{60, 15}));
}

TEST_F(InputTest, PointQueriesFollowTransformsAndFilterByTag) {
    rt::GameObject& scenery = Spawn<rt::Collider>().gameObject();
    scenery.localScale = rt::Vec3::All(100);
    rt::GameObject& board = rt::GameObject::Create("Board");
    board.localPosition = {10, 0, 0};
    board.localScale = rt::Vec3::All(2);
    const auto addCell = [&](float x) {
        rt::GameObject& cell = board.CreateChild("Cell").Add<rt::Collider>().gameObject();
        cell.tag = "tile_slot";
        cell.localPosition.x = x;
        return &cell;
    };
    rt::GameObject* left = addCell(0);
    rt::GameObject* right = addCell(1);

    // At the board's scale of 2 the left cell spans 9 to 11 and the right one 11 to 13. The shared
    // edge at 11 belongs to the right cell alone, and z plays no part.
    EXPECT_THAT(rt::Collider::AllAt({10.9f, 0.9f, 7}), ::testing::ElementsAre(&scenery, left));
    EXPECT_THAT(rt::Collider::AllAt({11, 0, 0}, "tile_slot"), ::testing::ElementsAre(right));
    EXPECT_EQ(rt::Collider::FirstAt({10, 1.1f, 0}, "tile_slot"), nullptr);

    left->SetActive(false);
    right->Get<rt::Collider>()->SetEnabled(false);
    EXPECT_EQ(rt::Collider::FirstAt({10, 0, 0}, "tile_slot"), nullptr);
    EXPECT_EQ(rt::Collider::FirstAt({12, 0, 0}, "tile_slot"), nullptr);
}

}  // namespace
}  // namespace lark::test
