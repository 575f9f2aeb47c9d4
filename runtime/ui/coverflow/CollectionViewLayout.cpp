/*
 * Keeps cells for a window of items around CurrentIndex and sets or glides each to its place in
 * the strip. Layout first has PrepareCells give up the cells outside the window and make the
 * lacking ones, then works out each cell's offset from CurrentIndex, which Place turns into
 * position, rotation and scale. CoverFlowLayout supplies formulas for position and scale. Glides
 * outlive a single layout, so Place has to reckon with those still running.
 */
#include "runtime/ui/coverflow/CollectionViewLayout.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"

namespace rt::CoverFlow {
namespace {

// The item count is never near the range where an int would not hold it.
int Count(const std::vector<CellData>& data) {
    return static_cast<int>(data.size());
}

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. The remainder of a
// negative odd int is -1, hence the test against 0 rather than 1.
int CollectionViewLayoutBase::RoundIndex(float index) {
    const double below = std::floor(static_cast<double>(index));
    const double rest = static_cast<double>(index) - below;
    int rounded = static_cast<int>(below);
    if (rest > 0.5 || (rest == 0.5 && rounded % 2 != 0)) ++rounded;
    return rounded;
}

float CollectionViewLayoutBase::ScreenWidth() const {
    const auto* canvas = gameObject().GetInParents<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    return static_cast<float>(Screen::Current().width()) / (scale > 0 ? scale : 1);
}

// Without a handler the earlier one stays. Cells already shown keep their old kind; PrepareCells
// uses the new name only for those it makes.
void CollectionViewLayoutBase::RegisterCell(const CellTemplate& cellTemplate,
                                            CellClickHandler handler) {
    CellPoolService::Instance().RegisterCell(cellTemplate);
    CellInUse = cellTemplate.cellName;
    if (handler) OnCellClick = std::move(handler);
}

void CollectionViewLayoutBase::PrepareCells(const std::vector<CellData>& data, Cells& cells) {
    std::erase_if(cells, [](const Ref<UICoverflowCellBase>& cell) { return !cell; });
    const int count = Count(data);
    if (count == 0) {
        // Nothing to show: the cells shown go back to the pool.
        for (const Ref<UICoverflowCellBase>& cell : cells) cell->SetActive(false, nullptr);
        cells.clear();
        return;
    }
    const int n = std::min(TotalCellsNeeded(), count);
    const int half = n / 2;
    const int c = RoundIndex(CurrentIndex);
    // Both ends are inclusive. With 10 items, n 5 and index 0 the window is -2 to 2; wrapped,
    // wfirst is 8 and wlast 2, while the loop below still runs from -2 to 2.
    int first = c - half;
    int last = c + half;
    const bool wrap = IndexWrap();
    int wfirst = first;
    int wlast = last;
    if (!wrap) {
        if (first < 0) {
            first = 0;
            last = n;
        }
        if (last >= count) {
            last = count - 1;
            first = std::max(count - 1 - maxCells, 0);
        }
        wfirst = first;
        wlast = last;
    } else {
        if (wfirst < 0) wfirst += count;
        if (wlast >= count) wlast -= count;
    }

    for (const Ref<UICoverflowCellBase>& cell : cells) cell->Snap = false;
    std::erase_if(cells, [&](const Ref<UICoverflowCellBase>& cell) {
        const int index = cell->Index;
        bool outside = false;
        // A window across the seam has wfirst above wlast, and outside is then the gap between
        // them: 3 to 7 for 8 and 2.
        if (wfirst < wlast) {
            outside = index < wfirst || index > wlast;
        } else if (wfirst > wlast) {
            outside = index > wlast && index < wfirst;
        }
        if (outside) cell->SetActive(false, nullptr);
        return outside;
    });

    for (int i = first; i <= last; ++i) {
        int w = i;
        if (w < 0) w += count;
        if (w >= count) w -= count;
        if (w < 0 || w >= count) continue;  // A window wider than two rounds of a short list.
        const auto shown = std::ranges::find_if(
            cells, [w](const Ref<UICoverflowCellBase>& cell) { return cell->Index == w; });
        if (shown != cells.end()) {
            // A cell that already has data keeps it, even if its entry has changed since.
            if (!(*shown)->Data.has_value()) (*shown)->SetData(data[w]);
            continue;
        }
        UICoverflowCellBase& made = CellPoolService::Instance().CreateCell(CellInUse, gameObject());
        made.gameObject().localPosition = {};
        made.Index = w;
        // A new cell takes its place at once instead of gliding in from the origin set above.
        made.Snap = true;
        made.SetData(data[w]);
        if (OnCellClick) made.OnClickEvent.Add(OnCellClick);
        cells.emplace_back(&made);
    }
}

void CollectionViewLayoutBase::Layout(const std::vector<CellData>& data, Cells& cells,
                                      bool dragging) {
    PrepareCells(data, cells);
    PreLayout(data, cells, false);
    const int count = Count(data);
    // A screen of another size moves every place: the cells go there at once, where a finger
    // will look for them.
    const float width = ScreenWidth();
    const bool resized = width != laidOutWidth_;
    laidOutWidth_ = width;
    for (const Ref<UICoverflowCellBase>& held : cells) {
        UICoverflowCellBase& cell = *held;
        bool snap = InstantLayout || cell.Snap || resized;
        float offset = static_cast<float>(cell.Index) - CurrentIndex;
        if (IndexWrap()) {
            // Takes the shorter way round: with 10 items and CurrentIndex 9, cell 0 has an offset
            // of -9, which becomes 1.
            if (offset > static_cast<float>(count / 2)) {
                offset -= static_cast<float>(count);
            } else if (offset < static_cast<float>(-count / 2)) {
                offset += static_cast<float>(count);
            }
            // Across the seam it jumps rather than sweeping past every other cell.
            if (std::abs(cell.FlowIndexOffset - offset) > static_cast<float>(count / 2)) {
                snap = true;
            }
        }
        cell.FlowIndexOffset = offset;
        Place(cell, snap, dragging);
    }
    PostLayout(data, cells, false);
    RequiresRelayout = false;
    InstantLayout = false;
}

void CollectionViewLayoutBase::Place(UICoverflowCellBase& cell, bool snap, bool dragging) {
    GameObject& object = cell.gameObject();
    const Vec3 target = Position(cell.FlowIndexOffset, cell.Index);
    const float rotation = EulerAngle(cell.FlowIndexOffset, cell.Index).z;
    const Vec3 scale = Scale(cell.FlowIndexOffset, cell.Index);
    const int focused = RoundIndex(CurrentIndex);

    if (snap) {
        // The glides must end first, or they would move the object off the place set here.
        cell.move_.tween.Kill();
        cell.rotate_.tween.Kill();
        cell.scale_.tween.Kill();
        if (object.localPosition != target) object.localPosition = target;
        cell.CurrentFocused(cell.Index == focused);
        if (object.localRotation != rotation) object.localRotation = rotation;
        if (object.localScale != scale) object.localScale = scale;
        return;
    }

    // A cell already on its way to the same place keeps its glide: a layout runs in every frame
    // while nobody touches the strip, and starting over each time would never let it arrive.
    auto& move = cell.move_;
    const bool moving = move.tween.IsPlaying();
    if (moving && move.to == target) {
        // A glide begun under the finger has no focus callback. Once the finger is gone it gets
        // one here, and focusOnArrival keeps later frames from setting it again.
        if (!dragging && !move.focusOnArrival) {
            move.focusOnArrival = true;
            move.tween.OnComplete([this, &cell] { FocusOnArrival(cell); });
        }
    } else if (object.localPosition != target) {
        move.tween.Kill();
        move.to = target;
        move.focusOnArrival = !dragging;
        move.tween = tween::LocalMove(object, target, animTime).SetOwner(this);
        if (!dragging) move.tween.OnComplete([this, &cell] { FocusOnArrival(cell); });
    } else if (moving) {
        move.tween.Kill();  // Back where it stands: the glide elsewhere ends.
    }

    // Turning and growing follow the same rule without the focus: a glide to the same goal goes
    // on, another is ended, and a new one starts only if the object is not there yet.
    auto& turn = cell.rotate_;
    if (!(turn.tween.IsPlaying() && turn.to == rotation)) {
        turn.tween.Kill();
        if (object.localRotation != rotation) {
            turn.to = rotation;
            turn.tween = tween::Rotate(object, rotation, animTime).SetOwner(this);
        }
    }
    auto& grow = cell.scale_;
    if (!(grow.tween.IsPlaying() && grow.to == scale)) {
        grow.tween.Kill();
        if (object.localScale != scale) {
            grow.to = scale;
            grow.tween = tween::Scale(object, scale, animTime).SetOwner(this);
        }
    }
}

// The focus is judged on arrival, since CurrentIndex may have changed during the glide.
void CollectionViewLayoutBase::FocusOnArrival(UICoverflowCellBase& cell) {
    cell.move_.focusOnArrival = false;
    cell.CurrentFocused(cell.Index == RoundIndex(CurrentIndex));
}

// Both gaps are shares of the screen width: sideGaps 0.25 and centralGap 0 put offset 2 at 400 on
// a width of 800.
float CoverFlowLayout::TranslationX(float indexOffset) const {
    return (sideGaps * indexOffset + centralGap) * ScreenWidth();
}

Vec3 CoverFlowLayout::Position(float indexOffset, int /*cellIndex*/) const {
    return {TranslationX(indexOffset), 0, 0};
}

// centralScale is not the scale in the middle: with 1, and 0.8 for sideScale, offset 0 gives 1 +
// 0.2 * 0.8 = 1.16. From one whole step away sideScale applies unchanged.
float CoverFlowLayout::Scaling(float indexOffset) const {
    if (indexOffset >= 1 || indexOffset <= -1) return sideScale;
    const float a = std::min(std::abs(indexOffset), sideScale);
    return centralScale + (centralScale - sideScale) * (sideScale - a);
}

Vec3 CoverFlowLayout::Scale(float indexOffset, int /*cellIndex*/) const {
    const float s = Scaling(indexOffset);
    return {s, s, s};
}

}  // namespace rt::CoverFlow
