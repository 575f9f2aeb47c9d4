/*
 * Shows a strip of coloured cells in a cover flow view. BuildCoverFlowSample creates the canvas,
 * the view with its layout and cell template, and a TestFlows holding the sample settings.
 * TestFlows::Start turns those settings into items and gives them to the view. A cell takes its
 * colour from its item in SetData and answers focus changes in CurrentFocused, which builds on the
 * sorting order that SetData noted.
 */
#include "devtools/samples/CoverFlowSample.h"

#include <algorithm>

#include "runtime/core/Format.h"
#include "runtime/core/World.h"
#include "runtime/ui/Build.h"

namespace lark::devtools {
namespace {

namespace ui = rt::ui;
namespace cf = rt::CoverFlow;

constexpr rt::Vec2 kCellSize{420, 640};

rt::CoverFlow::CellTemplate SampleCellTemplate() {
    return {"SampleFlowCell", [](rt::GameObject& owner) -> cf::UICoverflowCellBase& {
                SampleFlowCell* made = nullptr;
                // The cell is made inside the Build callback and the pointer carries it out, so
                // the callback has to have run before the dereference below.
                rt::World::Current().Build([&] {
                    rt::GameObject& object = ui::AddRect(owner, "SampleFlowCell", {.size = kCellSize});
                    auto& canvas = object.Add<rt::Canvas>(1);
                    rt::Image& box = ui::AddPanel(object, "SampleBox", {.size = kCellSize},
                                                  rt::kWhite, 36);
                    auto& cell = object.Add<SampleFlowCell>();
                    cell.myCanvas = &canvas;
                    cell.image = &box;
                    rt::Text& label = ui::AddText(object, "SampleLabel",
                                                  {.position = {0, -240}, .size = {400, 80}}, "", 40);
                    cell.textForTest = &label;
                    box.gameObject().Add<rt::Button>().onClick.Add(
                        {&cell, [&cell] { cell.OnClick(); }});
                    made = &cell;
                });
                return *made;
            }};
}

}  // namespace

void SampleFlowCell::SetData(cf::CellData data) {
    if (myCanvas) defaultSortingOrder = myCanvas->sortingOrder;
    Data = std::move(data);
    if (!image) image = gameObject().Get<rt::Image>();
    // The pointer form of any_cast gives null for data of another type instead of throwing, and
    // the cell then keeps its colour.
    if (const auto* item = std::any_cast<SampleFlowCellData>(&Data); item && image) {
        image->color = item->MainColor();
    }
}

void SampleFlowCell::CurrentFocused(bool isSelected) {
    // Reckoned from the stored default and not from the current order, so repeated calls do not
    // add up: with a default of 1, focus gives 2 however often it is reported, and losing it gives
    // 1 again.
    if (myCanvas) myCanvas->sortingOrder = defaultSortingOrder + (isSelected ? 1 : 0);
    if (textForTest) textForTest->text = rt::Format("{0} : {1}", Index, CellName());
}

void TestFlows::Start() {
    if (!m_coverFlow) return;
    // A group size of 0 or less counts as 1, since the loop divides by it.
    const int groups = std::max(m_groupSizes, 1);
    std::vector<cf::CellData> items;
    for (int i = 0; i < m_numberOfCells; ++i) {
        SampleFlowCell::SampleFlowCellData item;
        // With groups of 3 and 4 colours, items 0 to 2 take colour 0 and items 9 to 11 colour 3;
        // an item 12 would start again at colour 0. An empty list would make the modulo divide by
        // zero, so items then keep their default colour.
        if (!m_colourData.empty()) {
            item.SetMainColor(m_colourData[static_cast<std::size_t>(i / groups) %
                                           m_colourData.size()]);
        }
        items.emplace_back(item);
    }
    m_coverFlow->SetData(std::move(items));
}

void BuildCoverFlowSample(rt::GameObject& root) {
    rt::World::Current().Build([&] {
        rt::GameObject& canvas = root.CreateChild("CoverFlowSample");
        canvas.Add<rt::Canvas>();
        ui::AddPanel(canvas, "SampleBackground", {}, {0.14f, 0.15f, 0.18f}, 0)
            .gameObject()
            .Get<rt::RectTransform>()
            ->Stretch();
        rt::GameObject& strip = ui::AddRect(canvas, "SampleStrip", {.size = {1080, 800}});
        auto& layout = ui::AddRect(strip, "SampleLayout", {.size = {0, 0}}).Add<cf::CoverFlowLayout>();
        layout.centralGap = 0;
        layout.sideGaps = 0.3f;
        auto& view = strip.Add<cf::UICollectionView>();
        view.cell = SampleCellTemplate();
        view.layout = &layout;
        auto& flows = canvas.Add<TestFlows>();
        flows.m_coverFlow = &view;
        flows.m_numberOfCells = 12;
        flows.m_groupSizes = 3;
        flows.m_colourData = {{0.90f, 0.35f, 0.30f}, {0.30f, 0.70f, 0.45f}, {0.30f, 0.50f, 0.90f},
                              {0.95f, 0.75f, 0.25f}};
    });
}

}  // namespace lark::devtools
