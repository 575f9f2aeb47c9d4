#pragma once

#include <optional>
#include <vector>

#include "runtime/ui/coverflow/CollectionViewLayout.h"

namespace rt::CoverFlow {

// The strip: a list of items, the cells that show the window around its centre, a finger that
// drags it and taps that bring a cell to the centre. The layout's object, under which the cells
// lie, is best a child of the view's.
//
// A drag counts from a press on the strip's own canvas: one that lands on something in front of it
// (a popup, the loading blocker) moves nothing.
class UICollectionView : public Behaviour {
public:
    enum class DragState { None = 0, Starting = 1, Dragging = 2 };

    CellTemplate cell;
    Ref<CollectionViewLayoutBase> layout;
    bool tapSelectEnabled = true;
    bool dragEnabled = true;
    float dragSpeed = 1;
    float minDragAmount = 0.05f;  // Shares of the screen.
    float maxDragAmount = 0.2f;
    DragState dragState = DragState::None;
    Vec2 lastScreenPos;  // Pixels.
    Vec2 totalDrag;      // Shares of the screen.
    bool Dirty = false;
    std::vector<Ref<UICoverflowCellBase>> cells;  // The cells in use, in no order.

    // None until a list is given.
    const std::optional<std::vector<CellData>>& Data() const { return data_; }
    // Laid out on the next frame, every cell put in place at once.
    void SetData(std::vector<CellData> data);
    void Relayout() { Dirty = true; }
    void SelectCellIndex(int nIdx);
    // Gives each cell in use the item at its own place in the list of cells.
    void UpdateAllCellsData();

    virtual void OnCellClickEvent(Object* sender, const std::any& argument);

protected:
    void Awake() override;
    void Update() override;

    void StopDrag();

private:
    void TouchDrag();
    bool PressedOnThisCanvas(Vec2 screenPoint) const;
    int ItemCount() const { return data_ ? static_cast<int>(data_->size()) : 0; }

    std::optional<std::vector<CellData>> data_;
};

}  // namespace rt::CoverFlow
