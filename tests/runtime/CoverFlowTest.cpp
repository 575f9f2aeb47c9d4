/*
 * Drives a cover-flow strip through frames with a scripted pointer and checks which items have
 * cells, where the cells stand, how large they are and on which index the strip settles. MakeView
 * puts a strip on the fixture's canvas, SetData gives it items, and a frame then runs before the
 * cells are looked at. NumberCell keeps a record of its focus calls, so a test can tell one call
 * from many. Drags go through the input as a finger's would, and their lengths are shares of the
 * screen's width. Some tests also look into the cell pool, which the views share through one
 * instance.
 */
#include <algorithm>
#include <set>

#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/coverflow/UICollectionView.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

namespace ui = rt::ui;
namespace cf = rt::CoverFlow;

// Remembers its focus calls.
class NumberCell final : public cf::UICoverflowCellBase {
public:
    std::string CellName() const override { return name; }
    // Index is read at the time of the call, so the record keeps the item the cell showed then,
    // even if the cell shows another one later.
    void CurrentFocused(bool isFocused) override { focusCalls.push_back({Index, isFocused}); }

    std::string name = "NumberCell";
    std::vector<std::pair<int, bool>> focusCalls;
};

// The factory keeps its own copy of the name, as it runs after this function has returned. The
// same text is the template's name and what CellName reports, and dicPools is looked up by it.
cf::CellTemplate NumberCellTemplate(std::string name = "NumberCell") {
    return {name, [name](rt::GameObject& owner) -> cf::UICoverflowCellBase& {
                rt::GameObject& object =
                    ui::AddPanel(owner, "Cell", {.size = {300, 400}}, rt::kWhite).gameObject();
                auto& cell = object.Add<NumberCell>();
                cell.name = name;
                // The button lets a tap reach the cell. The captured reference binds to the
                // component itself, not to the local name, so it outlasts this call and holds for
                // as long as the cell lives.
                object.Add<rt::Button>().onClick.Add({&cell, [&cell] { cell.OnClick(); }});
                return cell;
            }};
}

std::vector<cf::CellData> Items(int count) {
    std::vector<cf::CellData> items;
    for (int i = 0; i < count; ++i) items.emplace_back(i);
    return items;
}

// A strip across the middle of the screen, its centre cell in the middle, on a canvas of
// 1080 x 1920 units.
class CoverFlowTest : public RuntimeTest {
protected:
    cf::UICollectionView& MakeView(cf::CellTemplate cellTemplate = NumberCellTemplate(),
                                   bool wrap = false) {
        // Filled inside the Build call and read after it, so this relies on Build running the
        // function before it returns.
        cf::UICollectionView* made = nullptr;
        rt::World::Current().Build([&] {
            rt::GameObject& strip = ui::AddRect(canvas, "Strip", {.size = {1080, 600}});
            auto& layout = ui::AddRect(strip, "Layout", {}).Add<cf::CoverFlowLayout>();
            // Without a gap the cells stand at plain multiples of a fifth of the width, which the
            // expected positions and tap points count on.
            layout.centralGap = 0;
            layout.wrap = wrap;
            made = &strip.Add<cf::UICollectionView>();
            made->cell = std::move(cellTemplate);
            made->layout = &layout;
        });
        return *made;
    }
    static cf::CollectionViewLayoutBase& LayoutOf(cf::UICollectionView& view) {
        return *view.layout;
    }
    static std::set<int> Shown(const cf::UICollectionView& view) {
        std::set<int> shown;
        for (const auto& cell : view.cells) shown.insert(cell->Index);
        return shown;
    }
    // A missing item throws here and a cell of another type throws in the cast, so a test stops
    // instead of going on with a wrong cell.
    static NumberCell& CellOf(const cf::UICollectionView& view, int index) {
        for (const auto& cell : view.cells) {
            if (cell->Index == index) return dynamic_cast<NumberCell&>(*cell);
        }
        throw std::runtime_error("no cell shows that item");
    }
    // The canvas units of a screen's width.
    float CanvasWidth() const {
        // The canvas scales by the smaller of the two ratios. A screen of 900 x 1400 gives
        // min(0.833, 0.729) and is about 1234 units wide, while 540 x 960 gives exactly 1080.
        const rt::Vec2 screen = rt::Screen::Current().size();
        return screen.x / std::min(screen.x / 1080, screen.y / 1920);
    }
    // The press and each step get a frame of their own, because the strip counts and limits
    // movement by the frame. The pointer is still down at the end; a test that wants the strip to
    // settle has to release it.
    void Drag(rt::Vec2 from, const std::vector<rt::Vec2>& steps) {
        input.PressPointer(from);
        RunFrames(1);
        for (const rt::Vec2 step : steps) {
            from = from + step;
            input.MovePointer(from);
            RunFrames(1);
        }
    }

    rt::GameObject& canvas = ui::AddCanvas("Canvas").gameObject();
    rt::Input& input = rt::Input::Current();
};

TEST_F(CoverFlowTest, KeepsAWindowOfCellsAroundTheCentre) {
    struct Case {
        bool wrap;
        float index;
        std::vector<std::pair<int, int>> ranges;
    };
    // Both ends of a range are included, and each case comes to 17 items, eight on either side of
    // the centre. Near an end the window shifts instead of shrinking, so 25 gives 13 to 29. When
    // wrapping, 1 - 8 = -7 becomes 23.
    const Case cases[] = {
        {false, 3, {{0, 16}}},
        {false, 20, {{12, 28}}},
        {false, 25, {{13, 29}}},
        {true, 1, {{23, 29}, {0, 9}}},
    };
    for (const Case& c : cases) {
        cf::UICollectionView& view = MakeView(NumberCellTemplate(), c.wrap);
        view.SetData(Items(30));
        LayoutOf(view).CurrentIndex = c.index;
        RunFrames(1);
        std::set<int> wanted;
        for (const auto& [first, last] : c.ranges) {
            for (int i = first; i <= last; ++i) wanted.insert(i);
        }
        EXPECT_EQ(Shown(view), wanted) << c.index;
        view.gameObject().DestroyNow();
    }

    // Swept from one end to the other, the strip never has more than 17 cells.
    cf::UICollectionView& view = MakeView();
    view.SetData(Items(30));
    for (int i = 0; i < 30; ++i) {
        view.SelectCellIndex(i);
        RunFrames(1);
    }
    // The pool also counts the cells on show, and 17 are on show now, so each step reused a cell
    // that had left the window.
    EXPECT_EQ(cf::CellPoolService::Instance().dicPools["NumberCell"].size(), 17u);
}

TEST_F(CoverFlowTest, ANewListPlacesEveryCellAtOnceAndTheCentreLarger) {
    cf::UICollectionView& view = MakeView();
    view.SetData(Items(5));
    LayoutOf(view).CurrentIndex = 2;
    RunFrames(1);
    const float width = CanvasWidth();
    // Item 2 is the centre. Item 0 is two places to its left: 0.2 x -2 x 1080 = -432 on a canvas
    // 1080 units wide.
    const std::pair<int, float> expected[] = {{0, 0.8f}, {1, 0.8f}, {2, 1.16f}, {3, 0.8f}};
    for (const auto& [index, scale] : expected) {
        const NumberCell& cell = CellOf(view, index);
        EXPECT_NEAR(cell.gameObject().localPosition.x, 0.2f * (index - 2) * width, 0.01f);
        EXPECT_NEAR(cell.gameObject().localScale.x, scale, 1e-5f);
        // Exactly one call for each cell: the centre hears true and the others false, with nothing
        // in between.
        EXPECT_EQ(cell.focusCalls, (std::vector<std::pair<int, bool>>{{index, index == 2}}));
    }
}

TEST_F(CoverFlowTest, ScalesByTheDistanceFromTheCentre) {
    cf::UICollectionView& view = MakeView();
    // Under a distance of 1 the scale is 1.16 - 0.2 x distance, but at least 1: 0.5 gives 1.06,
    // and 0.99 would give 0.962 but stays at 1. From a distance of 1 on it is a flat 0.8.
    const std::pair<float, float> cases[] = {{0, 1.16f}, {0.5f, 1.06f}, {-0.8f, 1.0f},
                                             {0.99f, 1.0f}, {1, 0.8f}, {-2.5f, 0.8f}};
    for (const auto& [offset, scale] : cases) {
        EXPECT_NEAR(LayoutOf(view).Scale(offset, 0).x, scale, 1e-5f) << offset;
    }
}

TEST_F(CoverFlowTest, AFingerDragsTheStripByShareOfTheScreen) {
    cf::UICollectionView& view = MakeView();
    view.SetData(Items(10));
    RunFrames(1);
    const float w = static_cast<float>(rt::Screen::Current().width());
    // A finger moving left pulls the later items in. 3 % is below the threshold; 6 % is past it.
    Drag({400, 480}, {{-0.03f * w, 0}});
    EXPECT_EQ(view.dragState, cf::UICollectionView::DragState::Starting);
    EXPECT_FLOAT_EQ(LayoutOf(view).CurrentIndex, 0);
    // This is 6 % from the press point, but only this frame's own 3 % moves the index; what was
    // moved while Starting does not count.
    input.MovePointer({400 - 0.06f * w, 480});
    RunFrames(1);
    EXPECT_EQ(view.dragState, cf::UICollectionView::DragState::Dragging);
    EXPECT_NEAR(LayoutOf(view).CurrentIndex, 0.03f, 1e-5f);
    // Half the screen in one frame moves at most a fifth.
    input.MovePointer({400 - 0.56f * w, 480});
    RunFrames(1);
    EXPECT_NEAR(LayoutOf(view).CurrentIndex, 0.23f, 1e-5f);
    // Lifting the finger rounds 0.23 to the nearest item, which is 0.
    input.ReleasePointer();
    RunFrames(1);
    EXPECT_EQ(view.dragState, cf::UICollectionView::DragState::None);
    EXPECT_FLOAT_EQ(LayoutOf(view).CurrentIndex, 0);
}

TEST_F(CoverFlowTest, SettlesOnAWholeItemWhenTheFingerLifts) {
    struct Case {
        bool wrap;
        float index;
        float settled;
    };
    // Halves go to the even neighbour: 4.5 gives 4 and 5.5 gives 6. Without wrapping the result
    // stays within 0 to 9, so 9.7 rounds to 10 and ends at 9. When wrapping, 9.6 rounds to 10 and
    // comes round to 0, and -0.6 rounds to -1 and becomes 9.
    const Case cases[] = {{false, 4.5f, 4}, {false, 5.5f, 6}, {false, -0.4f, 0},
                          {false, 9.7f, 9}, {false, 12.2f, 9}, {true, -0.6f, 9},
                          {true, 9.6f, 0}};
    for (const Case& c : cases) {
        cf::UICollectionView& view = MakeView(NumberCellTemplate(), c.wrap);
        view.SetData(Items(10));
        LayoutOf(view).CurrentIndex = c.index;
        RunFrames(1);  // Nobody touches: the drag stops.
        EXPECT_FLOAT_EQ(LayoutOf(view).CurrentIndex, c.settled) << c.index;
        view.gameObject().DestroyNow();
    }

    // Wrapping, a drag from 0.1 down by 0.3 goes round to 9.8.
    cf::UICollectionView& view = MakeView(NumberCellTemplate(), true);
    view.SetData(Items(10));
    RunFrames(1);
    // Set right before the press, as a frame without a touch would settle it on 0. The first step
    // is past the threshold at once and counts in full: 0.1 - 0.1 - 0.2 = -0.2, which is 9.8 among
    // ten items.
    LayoutOf(view).CurrentIndex = 0.1f;
    const float w = static_cast<float>(rt::Screen::Current().width());
    Drag({200, 480}, {{0.1f * w, 0}, {0.2f * w, 0}});
    EXPECT_NEAR(LayoutOf(view).CurrentIndex, 9.8f, 1e-4f);
}

TEST_F(CoverFlowTest, AGlidingCellKeepsItsGlideAndArrivesFocused) {
    cf::UICollectionView& view = MakeView();
    view.SetData(Items(5));
    RunFrames(1);
    NumberCell& cell = CellOf(view, 2);
    // The first layout has already told this cell that it is not the centre; only the calls that
    // follow the tap should count.
    cell.focusCalls.clear();
    const rt::Vec2 at = rt::UiScreenPosition(cell.gameObject());
    input.Tap(at);
    RunFrames(2);
    // The index is at the tapped item at once, while the cell is still on its way.
    EXPECT_FLOAT_EQ(LayoutOf(view).CurrentIndex, 2);
    // The strip lays out in every frame while nobody touches it; the glide takes its second.
    RunSeconds(LayoutOf(view).animTime);
    RunFrames(2);
    EXPECT_NEAR(cell.gameObject().localPosition.x, 0, 0.01f);
    EXPECT_NEAR(cell.gameObject().localScale.x, 1.16f, 1e-4f);
    EXPECT_EQ(cell.focusCalls, (std::vector<std::pair<int, bool>>{{2, true}}));
    RunSeconds(2);
    EXPECT_EQ(cell.focusCalls.size(), 1u);
}

TEST_F(CoverFlowTest, WaitsForAListAndReturnsItsCellsWhenTheListEmpties) {
    for (const bool wrap : {false, true}) {
        cf::UICollectionView& view = MakeView(NumberCellTemplate(), wrap);
        // No list yet: frames pass, a finger comes and goes, and nothing is made.
        input.Tap({270, 480});
        RunFrames(3);
        EXPECT_TRUE(view.cells.empty());
        EXPECT_TRUE(TakeErrors().empty());

        view.SetData(Items(4));
        RunFrames(1);
        // Four items are fewer than the window holds, and even when wrapping none of them gets a
        // second cell.
        ASSERT_EQ(view.cells.size(), 4u);
        // Copies the references, since view.cells is about to be emptied. The cells can still be
        // read afterwards because they are switched off and kept, not destroyed.
        std::vector<rt::Ref<cf::UICoverflowCellBase>> shown = view.cells;
        view.SetData({});
        RunFrames(1);
        EXPECT_TRUE(view.cells.empty()) << wrap;
        for (const auto& cell : shown) {
            EXPECT_FALSE(cell->IsActive);
            EXPECT_FALSE(cell->gameObject().activeSelf());
        }
        view.gameObject().DestroyNow();
    }
}

TEST_F(CoverFlowTest, ThePoolReusesItsCellsAndRefusesANameItDoesNotKnow) {
    cf::UICollectionView& first = MakeView(NumberCellTemplate("Red"));
    first.SetData(Items(3));
    RunFrames(1);
    // A later view empties the pool: the first one's name is unknown now.
    cf::UICollectionView& second = MakeView(NumberCellTemplate("Blue"));
    second.SetData(Items(3));
    RunFrames(1);
    // Six items need more cells than the three this view has, so it must turn to the pool.
    first.SetData(Items(6));
    RunFrames(1);
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr(
                                  "No Prefab registered for Red")));
    first.gameObject().DestroyNow();

    // Returned cells are used again before new ones are made.
    second.SetData({});
    RunFrames(1);
    second.SetData(Items(2));
    RunFrames(1);
    // The first list made three cells. Two of them serve the new list and are still counted, so a
    // newly made cell would raise the number.
    EXPECT_EQ(cf::CellPoolService::Instance().dicPools["Blue"].size(), 3u);
}

TEST_F(CoverFlowTest, TapsAndDragsHitAtEverySizeAndAfterAResize) {
    struct Case {
        int width, height;
        bool resizeAfterLayout;
    };
    const Case cases[] = {{540, 960, false}, {1080, 1920, false}, {540, 960, true}};
    for (const Case& c : cases) {
        rt::Screen::Current().Resize(c.width, c.height);
        cf::UICollectionView& view = MakeView();
        view.SetData(Items(5));
        RunFrames(1);
        if (c.resizeAfterLayout) {
            // The tap and the drag below use shares of the new size, so they only fit if the next
            // frame lays the strip out again.
            rt::Screen::Current().Resize(900, 1400);
            RunFrames(1);
        }
        // The next cell stands a fifth of the screen to the right of the middle.
        const rt::Vec2 screen = rt::Screen::Current().size();
        input.Tap({screen.x * 0.7f, screen.y * 0.5f});
        RunFrames(2);
        EXPECT_FLOAT_EQ(LayoutOf(view).CurrentIndex, 1) << c.width;
        // Lets the glide end, so that the drag starts from a strip at rest on item 1.
        RunSeconds(1.2f);
        // A tenth of the screen to the left: the first 3 % start the drag, the rest move the index.
        Drag({screen.x * 0.5f, screen.y * 0.5f},
             {{-0.03f * screen.x, 0}, {-0.03f * screen.x, 0}, {-0.04f * screen.x, 0}});
        EXPECT_NEAR(LayoutOf(view).CurrentIndex, 1.07f, 1e-4f) << c.width;
        input.ReleasePointer();
        RunFrames(1);
        view.gameObject().DestroyNow();
    }
}

TEST_F(CoverFlowTest, APressOnSomethingInFrontOfTheStripDoesNotDragIt) {
    cf::UICollectionView& view = MakeView();
    view.SetData(Items(5));
    RunFrames(1);
    rt::GameObject& popup = ui::AddCanvas("Popup", 10).gameObject();
    ui::AddPanel(popup, "Panel", {.size = {1080, 1920}}, rt::kBlack);
    // On a screen 540 wide one step is 18 % of the width, far past the threshold, so it is the
    // panel that keeps the drag from starting.
    Drag({270, 480}, {{-100, 0}, {-100, 0}});
    EXPECT_EQ(view.dragState, cf::UICollectionView::DragState::None);
    EXPECT_FLOAT_EQ(LayoutOf(view).CurrentIndex, 0);
}

}  // namespace
}  // namespace lark::test
