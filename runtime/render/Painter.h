#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/image/Png.h"

#include "runtime/render/Geometry.h"
#include "runtime/render/Sprite.h"

namespace rt {

enum class TextAlignment { Left, Center, Right };

// Sizes are in the units of the text's placement.
struct TextStyle {
    float fontSize = 48;
    TextAlignment alignment = TextAlignment::Center;
    float outlineWidth = 0;
    Color outlineColor = kBlack;

    bool operator==(const TextStyle&) const = default;
};

// A decoded picture (a download), shared by whatever shows it. Its pixels never change, so the
// same pointer is the same picture.
using ImagePixels = std::shared_ptr<const platform::Image>;

// What a drawing back-end can do. A headless run has none, and nothing asks it to draw.
struct Material;

class Painter {
public:
    virtual ~Painter() = default;

    virtual void Clear(Color color) = 0;
    // In screen pixels; none draws everywhere again.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;

    virtual void DrawSprite(const Placement& where, const Sprite& sprite, Color tint) = 0;
    virtual void DrawBox(const Placement& where, float cornerRadius, Color color) = 0;
    // Wraps between words at the rectangle's width and is centred in its height.
    virtual void DrawText(const Placement& where, const std::string& text, const TextStyle& style,
                          Color color) = 0;
    // The picture stretched over the rectangle, its colours multiplied by the tint. Painters that
    // only count what is drawn may leave it out.
    virtual void DrawImage(const Placement& /*where*/, const ImagePixels& /*image*/,
                           Color /*tint*/) {}
    // The last pass of a frame: the whole drawn image through a material. Painters that keep no
    // image leave it out.
    virtual void ApplyMaterial(const Material& /*material*/) {}
};

}  // namespace rt
