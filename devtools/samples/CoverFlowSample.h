#pragma once

#include <string>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/ui/coverflow/UICollectionView.h"

namespace rt {
class Canvas;
class Image;
class Text;
}  // namespace rt

namespace lark::devtools {

// A cell of the sample strip: a coloured box with its index and pool name. Shares its pool name
// with the episode picker's cells.
class SampleFlowCell final : public rt::CoverFlow::UICoverflowCellBase {
public:
    struct SampleFlowCellData {
        rt::Color m_color{0, 0, 0, 0};

        rt::Color MainColor() const { return m_color; }
        void SetMainColor(rt::Color color) { m_color = color; }
    };

    rt::Ref<rt::Text> textForTest;
    int defaultSortingOrder = 0;
    rt::Ref<rt::Canvas> myCanvas;  // Lifts the focused cell above its neighbours.
    rt::Ref<rt::Image> image;

    std::string CellName() const override { return "SampleFlowCell"; }
    void SetData(rt::CoverFlow::CellData data) override;
    void CurrentFocused(bool isSelected) override;
};

// Fills the strip with coloured items on its first frame: neighbours share a colour in groups.
class TestFlows final : public rt::Behaviour {
public:
    rt::Ref<rt::CoverFlow::UICollectionView> m_coverFlow;
    std::vector<rt::Color> m_colourData;
    int m_numberOfCells = 10;
    int m_groupSizes = 10;  // At least 1.

private:
    void Start() override;
};

// The sample scene under `root`: a canvas with the strip of coloured cells.
void BuildCoverFlowSample(rt::GameObject& root);

}  // namespace lark::devtools
