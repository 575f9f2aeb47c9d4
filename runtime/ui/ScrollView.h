#pragma once

#include <functional>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Control.h"

namespace rt {

// A vertical list of equally high cells, the first at the top. Only the cells in view exist; one
// that leaves the view is reused for the next that enters.
class ScrollView final : public Control {
public:
    float cellHeight = 100;
    // Gives a new cell object, which is as wide as the view, its content.
    std::function<void(GameObject& cell)> buildCell;
    // Makes a cell show the entry of that index.
    std::function<void(GameObject& cell, int index)> fillCell;
    Event<float> onScrolled;

    int cellCount() const { return cellCount_; }
    // Fills every cell in view anew.
    void Reload(int cellCount);

    // How far the list has moved up, in canvas units.
    float offset() const { return offset_; }
    void SetOffset(float offset);  // Kept within the list; ends a glide.
    // Puts that cell at the top, as far as the list's end allows.
    void ScrollTo(int index) { SetOffset(static_cast<float>(index) * cellHeight); }

    // Null when it is out of view.
    GameObject* CellAt(int index) const;

private:
    static constexpr int kSpare = -1;

    struct Cell {
        Ref<GameObject> object;
        int index = kSpare;
    };

    void Awake() override;
    void Update() override;
    bool TakesDrags() const override { return true; }
    void OnGrab() override { velocity_ = 0; }
    void OnBeginDrag(const PointerEvent&) override { dragging_ = true; }
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }

    void MoveTo(float offset);
    void ShowCells(int first, int end);
    Cell& SpareCell();

    std::vector<Cell> cells_;
    int cellCount_ = 0;
    float offset_ = 0;
    float velocity_ = 0;
    float draggedThisFrame_ = 0;
    bool dragging_ = false;
};

}  // namespace rt
