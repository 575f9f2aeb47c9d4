/*
 * Plays taps, drags and typed text into a running UI and checks which widgets answer and with what
 * values. Input is handed over first and takes effect as frames run, so each helper runs the
 * frames its gesture needs. Button handlers append to one shared list, which a tap returns and
 * empties but a drag leaves as it is. The list-view tests build on the same fixture and let their
 * cells report into that list too.
 */
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Slider.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
namespace ui = rt::ui;

// The screen is 540x960 and the canvas 1080x1920: two units to a pixel.
class UiTest : public RuntimeTest {
protected:
    static constexpr rt::Vec2 kMiddle{270, 480};

    rt::Button& AddButton(rt::GameObject& parent, const std::string& name, ui::Frame frame = {}) {
        rt::Button& button = ui::AddButton(parent, name, frame, name);
        button.onClick.Add({this, [this, name] { clicks.push_back(name); }});
        return button;
    }

    // The buttons that answered.
    std::vector<std::string> Tap(rt::Vec2 at = kMiddle) {
        // The press and the release land in separate frames. After only one the button is still
        // pressed, which the test that switches it off mid-press relies on.
        input.Tap(at);
        RunFrames(2);
        return std::exchange(clicks, {});
    }

    // Three frames cover press, move and release. Clicks stay in the list, so two drags in a row
    // are judged together.
    void Drag(rt::Vec2 from, rt::Vec2 by) {
        input.PressPointer(from);
        input.MovePointer(from + by);
        input.ReleasePointer();
        RunFrames(3);
    }

    rt::GameObject& root = ui::AddCanvas("Canvas").gameObject();
    rt::Input& input = rt::Input::Current();
    std::vector<std::string> clicks;
};

TEST_F(UiTest, LaysOutByAnchorsPivotScaleAndRotation) {
    rt::GameObject& bar = root.CreateChild("Bar");
    auto& rect = bar.Add<rt::RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    // Stretched between its anchors, the bar is 1080 - 80 = 1000 units wide, or 500 pixels. Its
    // top is 20 units below the screen's, at pixel 950, and its height of 100 pixels puts the
    // bottom at 850.
    rect.sizeDelta = {-80, 200};
    rect.SetAnchoredPosition({0, -20});
    EXPECT_EQ(rt::Layout::Of(bar).where.ScreenBounds(), (rt::Rect{20, 850, 500, 100}));

    rt::GameObject& icon = ui::AddRect(bar, "Icon", {.position = {100, 0}, .anchor = {0, 0.5f}});
    EXPECT_EQ(rt::UiScreenPosition(icon), (rt::Vec2{70, 900}));
    EXPECT_LT(Distance(rt::Camera::Main().WorldToScreen(rt::UiWorldPosition(icon)), {70, 900}),
              0.01f);

    // Scale and rotation work about the pivot, pixel (270, 950). The icon lies (-200, -50) from
    // it; halved that is (-100, -25), and a quarter turn counter-clockwise gives (25, -100), hence
    // (295, 850).
    bar.localScale = rt::Vec3::All(0.5f);
    bar.localRotation = 90;
    EXPECT_LT(Distance(rt::UiScreenPosition(icon), {295, 850}), 0.01f);
    rt::SetUiScreenPosition(icon, {12, 34});
    EXPECT_LT(Distance(rt::UiScreenPosition(icon), {12, 34}), 0.01f);
}

TEST_F(UiTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    AddButton(root, "ok");
    EXPECT_THAT(Tap(), ElementsAre("ok"));
    EXPECT_THAT(Tap(kMiddle + rt::Vec2{26, 0}), ElementsAre());

    Drag(kMiddle, {100, 0});
    Drag(kMiddle + rt::Vec2{100, 0}, {-100, 0});
    EXPECT_THAT(clicks, ElementsAre());
    // Moving 20 pixels without leaving the button still counts as a click.
    Drag(kMiddle, {20, 0});
    EXPECT_THAT(clicks, ElementsAre("ok"));
}

TEST_F(UiTest, TheFrontMostElementGetsThePointerAndABlockerSwallowsIt) {
    rt::GameObject& popup = ui::AddCanvas("Popup", 1).gameObject();
    AddButton(root, "back");
    rt::Button& front = AddButton(root, "front");
    ui::AddText(root, "Caption", {}, "texts let the pointer through");
    EXPECT_THAT(Tap(), ElementsAre("front"));

    auto& blocker = popup.Add<rt::Blocker>();
    EXPECT_THAT(Tap(), ElementsAre());
    blocker.SetEnabled(false);
    // A button that is not interactable still takes the pointer, so the one behind it hears
    // nothing until the front one is inactive.
    front.interactable = false;
    EXPECT_THAT(Tap(), ElementsAre());
    front.gameObject().SetActive(false);
    EXPECT_THAT(Tap(), ElementsAre("back"));
}

TEST_F(UiTest, GroupsSwitchOffOrLetThroughWhatIsBelowThem) {
    AddButton(root, "behind");
    auto& group = root.CreateChild("Group").Add<rt::CanvasGroup>();
    AddButton(group.gameObject(), "inside");

    group.interactable = false;
    EXPECT_THAT(Tap(), ElementsAre());
    group.blocksPointer = false;
    EXPECT_THAT(Tap(), ElementsAre("behind"));
}

TEST_F(UiTest, ClearCornersLetThePointerThroughWhenAsked) {
    AddButton(root, "behind");
    rt::Image& disc = ui::AddPanel(root, "Disc", {}, rt::kWhite, 50);
    // A radius of 50 units is 25 pixels. This point is about 31 pixels from the middle, so it is
    // outside the disc but inside its rectangle.
    const rt::Vec2 corner = kMiddle + rt::Vec2{22, 22};
    EXPECT_THAT(Tap(corner), ElementsAre());
    disc.alphaHitThreshold = 0.5f;
    EXPECT_THAT(Tap(corner), ElementsAre("behind"));
    EXPECT_THAT(Tap(), ElementsAre());
}

TEST_F(UiTest, AButtonSwitchedOffOrDestroyedWhilePressedDoesNotClick) {
    for (const bool destroy : {false, true}) {
        rt::Button& button = AddButton(root, "ok");
        input.Tap(kMiddle);
        // One frame delivers the press and leaves the release to come, so the change below falls
        // between the two.
        RunFrames(1);
        EXPECT_TRUE(button.pressed());
        destroy ? button.gameObject().DestroyNow() : void(button.interactable = false);
        RunFrames(1);
    }
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(UiTest, ToggleFlipsAndShowsItsMark) {
    auto& toggle = ui::AddRect(root, "Toggle", {}).Add<rt::Toggle>();
    rt::GameObject& mark = toggle.gameObject().CreateChild("Mark");
    toggle.SetCheckMark(mark);
    std::vector<bool> changes;
    toggle.onValueChanged.Add({this, [&](bool on) { changes.push_back(on); }});

    Tap();
    EXPECT_TRUE(mark.activeSelf());
    // The toggle is already on, so this reports no change: both entries in the list come from the
    // taps.
    toggle.SetOn(true);
    Tap();
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_THAT(changes, ElementsAre(true, false));
}

TEST_F(UiTest, SliderFollowsThePointerWithinItsRange) {
    auto& slider = ui::AddRect(root, "Slider", {.size = {400, 40}}).Add<rt::Slider>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // The track is 200 pixels wide, from 170 to 370. Pixel 212 is 42 / 200 = 0.21 of the way, 2.1
    // out of 10, which becomes 2.
    Tap(kMiddle + rt::Vec2{-58, 0});
    EXPECT_EQ(slider.value(), 2);
    Drag(kMiddle, {250, 90});
    EXPECT_EQ(slider.value(), 10);
}

TEST_F(UiTest, DragsReportTheirWholeWayOncePastTheThreshold) {
    auto& area = root.Add<rt::DragArea>();
    std::vector<std::string> events;
    const auto note = [&](const char* name) {
        return rt::Delegate<const rt::PointerEvent&>{
            this, [&events, name](const auto& event) {
                events.push_back(rt::Format("{0} {1}", name, event.delta.x));
            }};
    };
    area.onBeginDrag.Add(note("begin"));
    area.onDrag.Add(note("drag"));
    area.onEndDrag.Add(note("end"));

    input.PressPointer({100, 100});
    RunFrames(1);
    // A frame for each move keeps their events apart. 6 pixels are under the threshold and report
    // nothing; at 12 the drag begins, and its delta is the whole way from the press, not the last
    // 6. The next move reports its own 3.
    for (const float x : {106, 112, 115}) {
        input.MovePointer({x, 100});
        RunFrames(1);
    }
    input.ReleasePointer();
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("begin 12", "drag 12", "drag 3", "end 0"));
}

TEST_F(UiTest, InputFieldEditsWholeCharactersWhileItHasTheKeyboard) {
    auto& field = ui::AddRect(root, "Name", {}).Add<rt::InputField>();
    field.characterLimit = 3;
    std::vector<std::string> entered;
    field.onEndEdit.Add({this, [&](const std::string& text) { entered.push_back(text); }});
    const auto type = [&](const char* text) {
        input.TypeText(text);
        RunFrames(1);
    };

    type("early");
    Tap();
    // The first backspace finds the field empty. Then a, é and € fill the limit of 3 and x is
    // refused; the second backspace removes the whole of €, not one of its bytes, and makes room
    // for z. The line break ends the edit, so "late" is not taken.
    type("\baé€x\bz\nlate");
    Tap();
    field.digitsOnly = true;
    // Two backspaces leave "a", x is refused and 7 is taken. The digit rule applies to what is
    // typed, not to the text already there.
    type("\b\bx7");
    Tap({0, 0});
    EXPECT_THAT(entered, ElementsAre("aéz", "a7"));
}

class ScrollViewTest : public UiTest {
protected:
    ScrollViewTest() {
        // A cell is built without an index and gets its name in fillCell, so the click must read
        // the name when it happens.
        list.buildCell = [this](rt::GameObject& cell) {
            cell.Add<rt::Button>().onClick.Add(
                {this, [this, &cell] { clicks.push_back(cell.name); }});
        };
        list.fillCell = [](rt::GameObject& cell, int index) { cell.name = std::to_string(index); };
        list.Reload(1000);
    }

    rt::ScrollView& list = ui::AddRect(root, "List", {.size = {400, 440}}).Add<rt::ScrollView>();
};

TEST_F(ScrollViewTest, KeepsOnlyTheCellsInViewAndClipsThem) {
    // A cell is 100 units high and the view 440. The middle is 220 units down, in cell 2; 105
    // pixels lower is 430, in cell 4; 115 lower is 450, still cell 4 but outside the view.
    EXPECT_THAT(Tap(), ElementsAre("2"));
    EXPECT_THAT(Tap(kMiddle - rt::Vec2{0, 105}), ElementsAre("4"));
    EXPECT_THAT(Tap(kMiddle - rt::Vec2{0, 115}), ElementsAre());

    list.ScrollTo(500);
    EXPECT_THAT(Tap(), ElementsAre("502"));
    list.ScrollTo(5000);
    // Scrolling stops where the last cell meets the bottom edge, at 99560, where cells 995 to 999
    // fill the view.
    EXPECT_EQ(list.offset(), 1000 * 100 - 440);
    EXPECT_EQ(list.gameObject().children().size(), 5u);

    list.Reload(2);
    EXPECT_EQ(list.offset(), 0);
    EXPECT_THAT(Tap(), ElementsAre());
}

TEST_F(ScrollViewTest, DraggingAButtonScrollsGlidesAndDoesNotClick) {
    // On a plain button this drag would click; here the list takes it over. 20 pixels are 40
    // units, and the glide may already have added more.
    Drag(kMiddle, {0, 20});
    EXPECT_THAT(clicks, ElementsAre());
    EXPECT_GE(list.offset(), 40);

    RunSeconds(5);
    const float rested = list.offset();
    EXPECT_GT(rested, 100);
    RunSeconds(1);
    EXPECT_EQ(list.offset(), rested);
}

TEST_F(ScrollViewTest, ABlockerInsideTheListSwallowsDragsToo) {
    list.gameObject().CreateChild("Veil").Add<rt::Blocker>();
    Drag(kMiddle, {0, 20});
    EXPECT_EQ(list.offset(), 0);
}

TEST_F(ScrollViewTest, APressOnACellStopsTheGlide) {
    Drag(kMiddle, {0, 20});
    const float caught = list.offset();
    // The press holds the list where the drag left it, and the release does not set it gliding
    // again.
    Tap();
    EXPECT_EQ(list.offset(), caught);
}

}  // namespace
}  // namespace lark::test
