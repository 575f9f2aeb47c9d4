#pragma once

#include "runtime/render/Painter.h"
#include "runtime/ui/Canvas.h"

namespace rt {

// A decoded picture (a download) stretched over the object's rectangle; nothing without one.
class RawImage final : public UiElement {
public:
    ImagePixels texture;
    Color color = kWhite;

    void Draw(Painter& painter, const Placement& where, Color tint) const override;
};

}  // namespace rt
