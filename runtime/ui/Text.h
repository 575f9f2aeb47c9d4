#pragma once

#include <string>

#include "runtime/render/Painter.h"
#include "runtime/ui/Canvas.h"

namespace rt {

// UTF-8 text that wraps at the width of the object's rectangle and is centred in its height.
class Text final : public UiElement {
public:
    Text() { blocksPointer = false; }

    std::string text;
    Color color;
    TextStyle style;

    void Draw(Painter& painter, const Placement& where, Color tint) const override {
        if (!text.empty() && color.a > 0) painter.DrawText(where, text, style, color * tint);
    }
};

}  // namespace rt
