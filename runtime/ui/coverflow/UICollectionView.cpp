/*
 * Turns touches, taps and new data into a centre index and asks the layout to place the cells.
 * Update reads the pointer first, which may change the layout's CurrentIndex and set Dirty, then
 * lays out at most once. A drag goes from None through Starting, where movement is only added up,
 * to Dragging, where it shifts the index; StopDrag returns to None and settles on a whole item.
 */
#include "runtime/ui/coverflow/UICollectionView.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"

namespace rt::CoverFlow {
namespace {

// Climbs to the topmost canvas, so that elements on nested canvases count as one with the strip's.
// Null when no canvas is found.
const GameObject* RootCanvasObject(const GameObject& object) {
    const GameObject* root = nullptr;
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (at->Get<Canvas>()) root = at;
    }
    return root;
}

}  // namespace

void UICollectionView::Awake() {
    // Comes before registering, since it clears every template.
    CellPoolService::Instance().Init();
    const CellClickHandler handler{this, &UICollectionView::OnCellClickEvent};
    if (cell && layout) layout->RegisterCell(cell, handler);
    if (layout && cell) {
        for (const auto& behaviour : layout->gameObject().behaviours()) {
            auto* other = dynamic_cast<CollectionViewLayoutBase*>(behaviour.get());
            if (other && other != layout.get()) other->RegisterCell(cell, handler);
        }
    }
    cells.clear();
}

void UICollectionView::SetData(std::vector<CellData> data) {
    data_ = std::move(data);
    Dirty = true;
    if (layout) layout->InstantLayout = true;
}

void UICollectionView::SelectCellIndex(int nIdx) {
    if (!layout) {
        LogError("SelectCellIndex error layout is null{0}", nIdx);
        return;
    }
    layout->CurrentIndex = static_cast<float>(nIdx);
    Dirty = true;
}

void UICollectionView::UpdateAllCellsData() {
    if (!data_) return;
    const std::size_t n = std::min(cells.size(), data_->size());
    for (std::size_t i = 0; i < n; ++i) {
        if (cells[i]) cells[i]->SetData((*data_)[i]);
    }
}

void UICollectionView::Update() {
    if (dragEnabled) TouchDrag();
    // Without a list there is nothing to lay out; the view waits for one.
    if (layout && data_ && (Dirty || layout->RequiresRelayout)) {
        layout->Layout(*data_, cells, dragState == DragState::Dragging);
        Dirty = false;
    }
}

bool UICollectionView::PressedOnThisCanvas(Vec2 screenPoint) const {
    const UiElement* hit = Canvas::ElementAt(screenPoint);
    return !hit || RootCanvasObject(hit->gameObject()) == RootCanvasObject(gameObject());
}

void UICollectionView::TouchDrag() {
    const Input& input = Input::Current();
    if (!input.PointerHeld()) {
        StopDrag();
        return;
    }
    if (!layout || ItemCount() == 0) return;
    const Vec2 position = input.PointerPosition();
    if (dragState == DragState::None) {
        if (input.PointerDown() && PressedOnThisCanvas(position)) {
            dragState = DragState::Starting;
            totalDrag = {};
            lastScreenPos = position;
        }
        return;
    }
    if (input.PointerDown()) {  // A new touch.
        StopDrag();
        return;
    }
    if (input.PointerDelta() == Vec2{}) return;  // Held still.

    const Vec2 screen = Screen::Current().size();
    // Last minus current, so a finger moving left raises the index. On a screen 1000 pixels wide,
    // 300 pixels to the left give 0.3, cut to 0.2 by the default limit, and at speed 1 the index
    // grows by 0.2.
    const Vec2 delta = lastScreenPos - position;
    const float dx = std::clamp(delta.x / screen.x, -maxDragAmount, maxDragAmount);
    const float dy = std::clamp(delta.y / screen.y, -maxDragAmount, maxDragAmount);
    if (dragState == DragState::Starting) {
        // Absolute steps add up, so moving back and forth also reaches the threshold, and so does
        // vertical movement.
        totalDrag.x += std::abs(dx);
        totalDrag.y += std::abs(dy);
        if (totalDrag.x < minDragAmount && totalDrag.y < minDragAmount) {
            lastScreenPos = position;
            return;
        }
        dragState = DragState::Dragging;
    }
    const int count = ItemCount();
    float index = layout->CurrentIndex + dx * dragSpeed;
    // With 5 items, -0.1 becomes 4.9 and 5.1 becomes 0.1. Without wrapping the index may pass the
    // ends until StopDrag pulls it back.
    if (layout->IndexWrap()) {
        if (index < 0) {
            index += static_cast<float>(count);
        } else if (index >= static_cast<float>(count)) {
            index -= static_cast<float>(count);
        }
    }
    layout->CurrentIndex = index;
    Dirty = true;
    lastScreenPos = position;
}

// While dragging is enabled this also runs on every frame without a held pointer, so with a list
// an index between two items does not outlast the touch.
void UICollectionView::StopDrag() {
    dragState = DragState::None;
    totalDrag = {};
    lastScreenPos = {};
    Dirty = true;
    // Rounding and keeping in range need the count: without a list the index waits as it is.
    if (!layout || !data_) return;
    const int count = ItemCount();
    int index = CollectionViewLayoutBase::RoundIndex(layout->CurrentIndex);
    if (layout->IndexWrap()) {
        if (index < 0) {
            index += count;
        } else if (index >= count) {
            index -= count;
        }
    } else {
        // For an empty list count - 1 is -1, and the outer max gives 0.
        index = std::max(0, std::min(index, count - 1));
    }
    layout->CurrentIndex = static_cast<float>(std::max(index, 0));
}

void UICollectionView::OnCellClickEvent(Object* sender, const std::any& /*argument*/) {
    if (!tapSelectEnabled || dragState == DragState::Dragging) return;
    auto* clicked = dynamic_cast<UICoverflowCellBase*>(sender);
    if (!clicked || !layout) return;
    // Comes first because it rounds the old index; the clicked one must be written after it.
    StopDrag();
    layout->CurrentIndex = static_cast<float>(clicked->Index);
    Dirty = true;
}

}  // namespace rt::CoverFlow
