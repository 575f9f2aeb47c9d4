/*
 * Checks display components against a simulated screen: camera scaling, screen quarters, sorting
 * layers, a counting number and a path flight. The tests set the screen or the fields first and
 * then run frames or seconds, since several of the components work over time. Expected values are
 * worked out by hand from the screen size.
 */
#include "framework/display/MultiScaleCamera.h"
#include "framework/display/NumberAutoCountEffect.h"
#include "framework/display/ScreenSize.h"
#include "framework/display/TweenPathControl.h"
#include "framework/display/VqSortingGroup.h"
#include "runtime/core/World.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Particles.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Text.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using DisplayTest = RuntimeTest;

TEST_F(DisplayTest, TheCameraFitsTheScreenByItsPolicy) {
    using enum MultiScaleCamera::ScalePolicy;
    constexpr int kTall = 900, kWide = 1500;  // Widths of a screen 2000 high; 1125 would fit.
    // The sizes follow from a visible area 10.8 wide and 19.2 high. FIXED_WIDTH on the tall screen
    // needs 10.8 / 0.45 / 2 = 12, and NO_BORDER on the wide one 10.8 / 0.75 / 2 = 7.2;
    // FIXED_HEIGHT stays at 19.2 / 2 = 9.6. Where the aspect is 0.5625 instead of the screen's
    // own, the picture keeps its shape. The Westerrow camera differs in STRETCH, which keeps the
    // screen's aspect and the full width.
    const struct {
        bool westerrow;
        MultiScaleCamera::ScalePolicy policy;
        int width;
        float size, aspect;
    } cases[] = {
        {false, SHOW_ALL, kTall, 1, 0.45f},        {false, EXACT_FIT, kTall, 9.6f, 0.5625f},
        {false, EXACT_FIT, kWide, 7.2f, 0.5625f},  {false, FIXED_WIDTH, kTall, 12, 0.45f},
        {false, FIXED_HEIGHT, kWide, 9.6f, 0.75f}, {false, NO_BORDER, kTall, 9.6f, 0.45f},
        {false, NO_BORDER, kWide, 7.2f, 0.75f},    {false, STRETCH, kWide, 9.6f, 0.5625f},
        {true, SHOW_ALL, kTall, 1, 0.45f},         {true, STRETCH, kTall, 12, 0.45f},
        {true, FIXED_HEIGHT, kWide, 9.6f, 0.75f},
    };
    for (const auto& row : cases) {
        // Adds the index of the row to a failure message, as the checks are the same for all rows.
        SCOPED_TRACE(&row - cases);
        rt::Screen::Current().Resize(row.width, 2000);
        auto& camera = Spawn<rt::Camera>();
        // A value that no fitting policy yields, so the SHOW_ALL rows show that the size was left
        // alone.
        camera.orthographicSize = 1;
        (row.westerrow ? Spawn<MultiScaleCameraWesterrow>() : Spawn<MultiScaleCamera>())
            .scalePolicy = row.policy;
        // The policy is set after the component was added and takes effect within this frame.
        RunFrames(1);
        EXPECT_FLOAT_EQ(camera.orthographicSize, row.size);
        EXPECT_FLOAT_EQ(camera.aspect(), row.aspect);
    }
}

TEST_F(DisplayTest, QuartersLieAroundHalfTheSafeArea) {
    // The lines between the quarters are x = 100 and y = 50, half the width and height; the offset
    // of 30 does not enter. A point on x = 100 counts to the right, one on y = 50 to the side of
    // the smaller y.
    rt::Screen::Current().safeArea = {30, 30, 200, 100};
    const std::pair<rt::Vec2, int> cases[] = {
        {{99, 51}, 0}, {{100, 51}, 1}, {{100, 50}, 2}, {{99, 50}, 3}};
    for (const auto& [point, quarter] : cases) {
        EXPECT_EQ(ScreenSize::GetWhereAmIOnScreen(point), quarter);
    }
}

TEST_F(DisplayTest, ASortingGroupSortsItsDescendantsButNotItself) {
    auto& group = Spawn<VqSortingGroup>();
    auto& own = group.gameObject().Add<rt::SpriteRenderer>();
    // Two levels down, so looking at direct children alone would not find it.
    auto& deep = group.gameObject().CreateChild("A").CreateChild("B").Add<rt::Particles>();
    group.SetSortingLayer("Effect3");
    group.orderInLayer = 4;
    // The layer and the order are handed to the renderers here; the renderer on the group's own
    // object keeps its default.
    group.Apply();
    EXPECT_EQ(own.sortingLayer, "Default");
    EXPECT_EQ(deep.sortingLayer, "Effect3");
    EXPECT_EQ(deep.sortingOrder, 4);
}

TEST_F(DisplayTest, ANumberCountsToItsEndOrSkipsToTheOneSet) {
    auto& counter = Spawn<NumberAutoCountEffect>();
    auto& text = Spawn<rt::Text>();
    counter.targetText = &text;
    int completions = 0;
    const rt::Delegate<> complete{this, [&] { ++completions; }};

    // A float cannot hold 123456789 exactly, so the last step has to show the end number itself
    // and not an interpolated one.
    counter.Play(0, 123456789, 1, complete);
    RunSeconds(1);
    EXPECT_EQ(text.text, "123456789");

    counter.Play(100, 200, 1, complete);
    RunSeconds(0.5f);
    // Halfway through the time the number is three quarters of the way, 100 + 0.75 * 100, so the
    // count slows towards its end.
    EXPECT_EQ(text.text, "175");
    counter.SetEndNum(7);
    // Skip jumps to the end number set last and completes the run. The second that follows would
    // reveal a further completion: two runs must give two.
    counter.Skip();
    RunSeconds(1);
    EXPECT_EQ(text.text, "7");
    EXPECT_EQ(completions, 2);
}

TEST_F(DisplayTest, APathIsScaledToTheScreenAndFlownToItsDestination) {
    rt::Screen::Current().Resize(2400, 1080);
    rt::GameObject& goal = rt::GameObject::Create("Goal");
    goal.localPosition = {1200, -760, 0};
    for (const PathType type : {PathType::Linear, PathType::CatmullRom}) {
        // The path is filled in while the object is being created, so it is already scaled when
        // Instantiate returns. On this screen x grows from 960 to 1200, while y stays at 540.
        rt::GameObject& flyer = runtime().world().Instantiate("Flyer", [&](rt::GameObject& object) {
            object.Add<TweenPathControl>().targetPath =
                TweenPath{.wayPoints = {{960, 540, 0}, {}}, .pathType = type, .delay = 0.5f};
        });
        auto& control = *flyer.Get<TweenPathControl>();
        EXPECT_EQ(control.path().wayPoints[0], (rt::Vec3{1200, 540, 0}));
        control.SetDestinationObject(goal);
        // The path has two points, so index 2 is the first outside it. The call logs an error and
        // the flight still ends at the goal.
        control.UpdateWayPoint(2, {});
        EXPECT_THAT(TakeErrors(), testing::ElementsAre("Index is wrong"));

        bool arrived = false;
        control.Do({this, [&] { arrived = true; }});
        // The first half second is the delay and the flight takes the next one, so at this moment
        // it is half done.
        RunSeconds(1);
        // The corner and the goal share x = 1200, so a straight last leg keeps that x. A curve
        // through the same points need not.
        if (type == PathType::Linear) {
            EXPECT_FLOAT_EQ(flyer.position().x, 1200);  // Past the corner.
        }
        EXPECT_FALSE(arrived);
        RunSeconds(0.5f);
        EXPECT_TRUE(arrived);
        EXPECT_EQ(flyer.position(), goal.position());
    }
}

}  // namespace
}  // namespace lark::test
