#pragma once

#include <vector>

#include "runtime/ui/coverflow/CoverFlowCell.h"

namespace rt::CoverFlow {

// Which cells of a strip exist and where each one stands. Lives on the strip's layout object, under
// which the cells lie; positions are in the units of its canvas.
class CollectionViewLayoutBase : public Behaviour {
public:
    using Cells = std::vector<Ref<UICoverflowCellBase>>;

    float animTime = 1;  // Seconds of every glide.
    int maxCells = 16;
    std::string CellInUse;
    CellClickHandler OnCellClick;
    float CurrentIndex = 0;  // The item at the centre; between two while a drag goes on.
    bool RequiresRelayout = false;
    bool InstantLayout = false;  // The next layout puts every cell in place at once.

    virtual int TotalCellsNeeded() const { return maxCells; }
    virtual bool IndexWrap() const { return false; }
    // Makes and returns cells for the window around the centre, then places them: at once, or by
    // glides that end with the cells' focus call unless a drag is under way.
    virtual void Layout(const std::vector<CellData>& data, Cells& cells, bool dragging);
    virtual Vec3 EulerAngle(float indexOffset, int cellIndex) const = 0;
    virtual Vec3 Position(float indexOffset, int cellIndex) const = 0;
    virtual Vec3 Scale(float indexOffset, int cellIndex) const = 0;
    virtual float Alpha(float /*indexOffset*/, int /*cellIndex*/) const { return 1; }
    virtual void PreLayout(const std::vector<CellData>&, Cells&, bool /*dragging*/) {}
    virtual void PostLayout(const std::vector<CellData>&, Cells&, bool /*dragging*/) {}

    // A missing handler keeps the one before.
    void RegisterCell(const CellTemplate& cellTemplate, CellClickHandler handler);
    void PrepareCells(const std::vector<CellData>& data, Cells& cells);

    static float Sign(float x) { return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f; }
    // To the nearest whole number, halves to the even one: 2.5 gives 2, 3.5 gives 4.
    static int RoundIndex(float index);

protected:
    // The width of the screen in the units of the layout's canvas, which change with its scale.
    float ScreenWidth() const;

private:
    void Place(UICoverflowCellBase& cell, bool snap, bool dragging);
    void FocusOnArrival(UICoverflowCellBase& cell);

    float laidOutWidth_ = 0;  // The screen's width at the last layout.
};

// Cells side by side, the one at the centre larger.
class CoverFlowLayout final : public CollectionViewLayoutBase {
public:
    float sideGaps = 0.2f;    // Between neighbours, a share of the screen's width.
    float centralGap = 0.3f;  // Of the whole strip from the layout's object, the same.
    float sideScale = 0.8f;
    float centralScale = 1;
    float sideAngles = 0;  // Not read: the cells stand upright.
    bool wrap = false;     // The last item is followed by the first.

    bool IndexWrap() const override { return wrap; }
    Vec3 EulerAngle(float, int) const override { return {}; }
    Vec3 Position(float indexOffset, int cellIndex) const override;
    Vec3 Scale(float indexOffset, int cellIndex) const override;

private:
    float Scaling(float indexOffset) const;
    float TranslationX(float indexOffset) const;
};

}  // namespace rt::CoverFlow
