#pragma once

#include "runtime/render/Sprite.h"
#include "runtime/ui/Canvas.h"

namespace rt {

// A sprite stretched over the object's rectangle; without a sprite, a box of plain colour.
class Image final : public UiElement {
public:
    static constexpr Vec2 kNativeSize{120, 120};  // Of every placeholder sprite.

    Sprite sprite;
    Color color;
    float cornerRadius = 0;  // Of the plain box.
    // The pointer passes through pixels less opaque than this, whatever `color` is. The only
    // see-through pixels there are lie beyond the rounded corners.
    float alphaHitThreshold = 0;

    void SetNativeSize();

    void Draw(Painter& painter, const Placement& where, Color tint) const override;
    bool IsHit(const Placement& where, Vec2 screenPoint) const override;
};

}  // namespace rt
