#pragma once

#include "runtime/render/Renderer.h"

namespace rt {

class Painter;

// Something on a canvas that is drawn, takes the pointer, or both, while it is active and enabled.
class UiElement : public Behaviour {
public:
    // Whether the pointer stops here instead of reaching what lies behind.
    bool blocksPointer = true;

    // `tint` carries the groups' alpha and the look of a pressed or switched-off control.
    virtual void Draw(Painter& /*painter*/, const Placement& /*where*/, Color /*tint*/) const {}
    virtual bool IsHit(const Placement& where, Vec2 screenPoint) const {
        return where.Contains(screenPoint);
    }
};

// The root of a tree of elements, which are drawn parents first, in sibling order. It covers the
// screen whatever its object's transform says, and is sorted among the sprites by `sortingLayer`
// ("UI") and `sortingOrder`. A canvas below another one changes the sorting only.
class Canvas final : public Renderer {
public:
    explicit Canvas(int order = 0);

    // The canvas is scaled so that at least this many units fit on the screen.
    Vec2 referenceSize{1080, 1920};
    // Screen pixels per canvas unit.
    float scaleFactor() const;

    void Draw(const DrawContext& context) const override;

    // The front-most element of any canvas that stops the pointer there, or null.
    static UiElement* ElementAt(Vec2 screenPoint);
};

}  // namespace rt
