/*
 * Scrolls a long list with few cell objects. Drags, glides and SetOffset all end in MoveTo, which
 * clamps the offset, works out the range of indices in view and has ShowCells reuse or make the
 * cells for it. OnDrag sums the movement of a frame, from which Update takes the speed for the
 * glide after release.
 */
#include "runtime/ui/ScrollView.h"

#include <algorithm>
#include <utility>

#include "runtime/time/Clock.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

namespace {
constexpr float kSpeedLeftAfterASecond = 0.1f;
constexpr float kRestingSpeed = 10;
}  // namespace

void ScrollView::Awake() {
    if (!gameObject().Get<RectMask>()) gameObject().Add<RectMask>();
}

void ScrollView::Reload(int cellCount) {
    cellCount_ = std::max(cellCount, 0);
    // As spares, the cells count as unfilled, so ShowCells fills them again even if the offset
    // stays the same.
    for (Cell& cell : cells_) cell.index = kSpare;
    SetOffset(offset_);
}

void ScrollView::SetOffset(float offset) {
    velocity_ = 0;
    MoveTo(offset);
}

GameObject* ScrollView::CellAt(int index) const {
    const auto found = std::ranges::find(cells_, index, &Cell::index);
    return index < 0 || found == cells_.end() ? nullptr : found->object.get();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Affine toScreen = Layout::Of(gameObject()).where.toScreen;
    // Adding the origin cancels the transform's shift, so the delta is only turned and scaled from
    // pixels into canvas units.
    const float moved = toScreen.Unapply(toScreen.origin + event.delta).value_or(Vec2{}).y;
    draggedThisFrame_ += moved;
    MoveTo(offset_ + moved);
}

void ScrollView::Update() {
    const float seconds = Clock::Current().deltaTime();
    const float dragged = std::exchange(draggedThisFrame_, 0);
    if (seconds <= 0) return;
    if (dragging_) {
        velocity_ = Lerp(velocity_, dragged / seconds, 0.5f);
    } else if (std::abs(velocity_) > kRestingSpeed) {
        // The power of the elapsed time makes the slowdown independent of the frame rate: half a
        // second leaves about 0.32 of the speed.
        velocity_ *= std::pow(kSpeedLeftAfterASecond, seconds);
        MoveTo(offset_ + velocity_ * seconds);
    }
}

void ScrollView::MoveTo(float offset) {
    if (cellHeight <= 0) return;
    const float viewHeight = Layout::Of(gameObject()).where.rect.height;
    const float furthest = std::max(static_cast<float>(cellCount_) * cellHeight - viewHeight, 0.0f);
    const float before = std::exchange(offset_, std::clamp(offset, 0.0f, furthest));

    // With cells 100 high, a view of 250 and an offset of 130, first is 1 and end is 4, so cells 1
    // to 3 show.
    const int end = static_cast<int>(std::ceil((offset_ + viewHeight) / cellHeight));
    ShowCells(static_cast<int>(offset_ / cellHeight), std::min(end, cellCount_));
    if (offset_ != before) onScrolled.Invoke(offset_);
}

void ScrollView::ShowCells(int first, int end) {
    std::erase_if(cells_, [](const Cell& cell) { return !cell.object; });
    for (Cell& cell : cells_) {
        if (cell.index < first || cell.index >= end) cell.index = kSpare;
    }
    for (int index = first; index < end; ++index) {
        if (CellAt(index)) continue;
        Cell& cell = SpareCell();
        cell.index = index;
        cell.object->SetActive(true);
        if (fillCell) fillCell(*cell.object, index);
    }
    for (const Cell& cell : cells_) {
        cell.object->SetActive(cell.index != kSpare);
        // Cells hang from the view's top edge: at offset 130, cell 1 stands at 30, partly above
        // it.
        cell.object->localPosition.y = offset_ - static_cast<float>(cell.index) * cellHeight;
    }
}

// The reference holds only until the next call, which may grow cells_.
ScrollView::Cell& ScrollView::SpareCell() {
    const auto spare = std::ranges::find(cells_, kSpare, &Cell::index);
    if (spare != cells_.end()) return *spare;

    GameObject& object = gameObject().CreateChild("Cell");
    auto& rect = object.Add<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, cellHeight};
    if (buildCell) buildCell(object);
    return cells_.emplace_back(Cell{&object});
}

}  // namespace rt
