#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/render/Geometry.h"

namespace rt {

class Painter;

// Back to front. An unknown name is drawn as "Default".
inline constexpr std::array<std::string_view, 10> kSortingLayers{
    "Background", "Default", "Tile",    "Block",   "Effect",
    "Effect1",    "Effect2", "Effect3", "Effect4", "UI"};

struct DrawContext {
    Painter& painter;
    Affine worldToScreen;
    std::span<const Placement> masks;
};

// Anything that is drawn, while it is active and enabled: by layer, then order, then creation.
class Renderer : public Behaviour {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void SetSorting(std::string layer, int order) {
        sortingLayer = std::move(layer);
        sortingOrder = order;
    }

    virtual void Draw(const DrawContext& context) const = 0;
};

// While enabled, the renderers on `sortingLayer` are drawn only inside the screen bounds of a
// rectangle of `size` centred on its object, or of an area of several. Unlike a SpriteMask it cuts
// through a sprite.
class LayerClip final : public Behaviour {
public:
    std::string sortingLayer = "Default";
    Vec2 size{1, 1};

    // The union of the rectangles, in the units of the object's plane (which should not be turned),
    // in place of `size`; none goes back to it.
    void SetArea(std::span<const Rect> rects);
    // The same union, as rectangles that do not overlap.
    const std::vector<Rect>& area() const { return area_; }

private:
    std::vector<Rect> area_;
};

// Whether `a` is drawn ahead of `b`, and so lies behind it.
bool IsBehind(const Renderer& a, const Renderer& b);

// Where a rectangle of that size, centred on the object, lies on the screen.
Placement PlaceInWorld(const GameObject& object, Vec2 size, const Affine& worldToScreen);

// Draws everything the main camera sees, and the user interface.
void DrawScene(Painter& painter);

}  // namespace rt
