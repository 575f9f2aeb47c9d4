#pragma once

#include <variant>
#include <vector>

#include "runtime/render/Painter.h"

namespace rt {

// Keeps what a frame asks a painter to draw, to draw it later or to tell whether the next frame
// looks any different.
class DrawList final : public Painter {
public:
    void Clear(Color color) override;
    void SetClip(const std::optional<Rect>& clip) override;
    void DrawSprite(const Placement& where, const Sprite& sprite, Color tint) override;
    void DrawBox(const Placement& where, float cornerRadius, Color color) override;
    void DrawImage(const Placement& where, const ImagePixels& image, Color tint) override;
    void DrawText(const Placement& where, const std::string& text, const TextStyle& style,
                  Color color) override;

    // Asks the painter for the same, in the same order.
    void Replay(Painter& painter) const;
    bool operator==(const DrawList& other) const { return steps_ == other.steps_; }

private:
    struct ClearStep {
        Color color;
        bool operator==(const ClearStep&) const = default;
    };
    struct ClipStep {
        std::optional<Rect> clip;
        bool operator==(const ClipStep&) const = default;
    };
    struct SpriteStep {
        Placement where;
        Sprite sprite;
        Color tint;
        bool operator==(const SpriteStep&) const = default;
    };
    struct BoxStep {
        Placement where;
        float cornerRadius;
        Color color;
        bool operator==(const BoxStep&) const = default;
    };
    struct TextStep {
        Placement where;
        std::string text;
        TextStyle style;
        Color color;
        bool operator==(const TextStep&) const = default;
    };
    struct ImageStep {
        Placement where;
        ImagePixels image;  // Kept, so that another picture cannot take its place in memory.
        Color tint;
        bool operator==(const ImageStep&) const = default;
    };
    using Step = std::variant<ClearStep, ClipStep, SpriteStep, BoxStep, TextStep, ImageStep>;

    std::vector<Step> steps_;
};

}  // namespace rt
