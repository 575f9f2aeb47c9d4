/*
 * Checks a developer sample that shows a cover-flow strip of cells coloured by group. The tests
 * set the strip up either through the sample's own builder or from bare components whose fields
 * they fill by hand. They then run frames so that the components can start and fill the view, and
 * read back the live cells or the data given to the view. Focus matters as well as colour, since
 * the focused cell is drawn one sorting order above the others.
 */
#include "devtools/samples/CoverFlowSample.h"
#include "runtime/core/World.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using devtools::SampleFlowCell;

class CoverFlowSampleTest : public RuntimeTest {
protected:
    static std::vector<SampleFlowCell*> Cells() {
        return rt::World::Current().FindAll<SampleFlowCell>();
    }
    // Goes by the item a cell shows, not by its place in the search result. A missing item throws,
    // so the test ends there with a message.
    static SampleFlowCell& CellOf(int index) {
        for (SampleFlowCell* cell : Cells()) {
            if (cell->Index == index) return *cell;
        }
        throw std::runtime_error("no cell shows that item");
    }
};

TEST_F(CoverFlowSampleTest, TheSampleStripLaysOutItsColouredGroups) {
    OffscreenShots shots(temp.path() / "shots");
    shots.Open(runtime());
    rt::GameObject& root = rt::GameObject::Create("Sample");
    devtools::BuildCoverFlowSample(root);
    RunFrames(2);
    auto* flows = root.GetInChildren<devtools::TestFlows>();
    ASSERT_NE(flows, nullptr);
    ASSERT_EQ(Cells().size(), 12u);
    // Groups of three neighbours share a colour, the colours in turn.
    for (int i = 0; i < 12; ++i) {
        // Cell 7 is in group 7 / 3 = 2 and takes colour 2; cell 11 is in group 3, the last of the
        // twelve cells' four groups.
        EXPECT_EQ(CellOf(i).image->color, flows->m_colourData[(i / 3) % 4]) << i;
    }
    EXPECT_EQ(CellOf(0).textForTest->text, "0 : SampleFlowCell");
    EXPECT_EQ(CellOf(0).myCanvas->sortingOrder, 2);  // In front of its neighbours.
    EXPECT_EQ(CellOf(1).myCanvas->sortingOrder, 1);
    // At the edge of two groups.
    root.GetInChildren<rt::CoverFlow::UICollectionView>()->SelectCellIndex(2);
    // Gives the strip time to come to rest on cell 2 before the picture is taken.
    RunSeconds(1.2f);
    shots.Shoot("coverflow_sample",
                {&CellOf(2).image->gameObject(), &CellOf(3).image->gameObject()});
}

TEST_F(CoverFlowSampleTest, ColoursByGroupAndNothingWithoutAStrip) {
    struct Case {
        int cells, groups;
        std::vector<rt::Color> colours;
        std::vector<int> expected;  // Colour per cell; -1 for none.
    };
    const rt::Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
    const Case cases[] = {
        {10, 10, {red, green, blue}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {10, 3, {red, green, blue}, {0, 0, 0, 1, 1, 1, 2, 2, 2, 0}},
        {3, 0, {red, green}, {0, 1, 0}},  // Groups of less than one are groups of one.
        {2, 3, {}, {-1, -1}},
    };
    for (const Case& c : cases) {
        rt::CoverFlow::UICollectionView* view = nullptr;
        // The fields are filled inside the build, before the frame in which the component makes
        // its data from them.
        rt::World::Current().Build([&] {
            rt::GameObject& object = rt::GameObject::Create("Strip");
            view = &object.Add<rt::CoverFlow::UICollectionView>();
            auto& flows = object.Add<devtools::TestFlows>();
            flows.m_coverFlow = view;
            flows.m_numberOfCells = c.cells;
            flows.m_groupSizes = c.groups;
            flows.m_colourData = c.colours;
        });
        RunFrames(1);
        ASSERT_TRUE(view->Data());
        ASSERT_EQ(view->Data()->size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto& item = std::any_cast<const SampleFlowCell::SampleFlowCellData&>(
                (*view->Data())[i]);
            // With ten cells in threes, cell 9 is in group 3, and 3 % 3 colours brings it back to
            // red. An empty colour list gives the all-zero colour.
            const rt::Color wanted =
                c.expected[i] < 0 ? rt::Color{0, 0, 0, 0} : c.colours[c.expected[i]];
            EXPECT_EQ(item.MainColor(), wanted) << i;
        }
        // Removed at once, so that the next case starts without this strip.
        view->gameObject().DestroyNow();
    }

    // Without a strip it does nothing.
    rt::World::Current().Build([&] { Spawn<devtools::TestFlows>(); });
    RunFrames(2);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CoverFlowSampleTest, AFocusedCellBackFromThePoolTakesItsRaisedOrderAsItsDefault) {
    rt::GameObject& root = rt::GameObject::Create("Sample");
    devtools::BuildCoverFlowSample(root);
    RunFrames(2);
    SampleFlowCell& focused = CellOf(0);
    ASSERT_EQ(focused.myCanvas->sortingOrder, 2);
    auto* view = root.GetInChildren<rt::CoverFlow::UICollectionView>();
    // Empty data sends the cells back to the pool; the single item set below then brings one out
    // again.
    view->SetData({});
    RunFrames(1);
    view->SetData({SampleFlowCell::SampleFlowCellData{}});
    RunFrames(1);
    // The first cell back from the pool is the one that had the focus.
    EXPECT_EQ(&CellOf(0), &focused);
    // A fresh cell goes from 1 to 2 when focused. This one went into the pool still at 2, takes
    // that as its default, and so rises to 3.
    EXPECT_EQ(focused.defaultSortingOrder, 2);
    EXPECT_EQ(focused.myCanvas->sortingOrder, 3);
}

}  // namespace
}  // namespace lark::test
