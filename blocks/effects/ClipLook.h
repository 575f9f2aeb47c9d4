#pragma once

#include <string>
#include <string_view>

#include "runtime/render/Renderer.h"

namespace rt {
struct AnimationClip;
}

namespace lark {

// An effect's picture until the game has art: a few sprites, worked out at drawing time from how
// far the effect has played, so that it costs nothing in a run that draws nothing. It starts over
// when the effect is spawned, and with every clip of the object's animator.
class ClipLook final : public rt::Renderer {
public:
    struct Frame {
        std::string_view trigger;
        float seconds;
        float progress;  // From 0 to 1.

        // In the effect's own units.
        void Draw(std::string_view sprite, rt::Vec2 at, rt::Vec2 size, rt::Color tint) const;

        rt::Painter& painter;
        rt::Affine toScreen;
    };
    using Painting = void (*)(const Frame&);

    ClipLook(Painting painting, float length) : painting_(painting), length_(length) {}

    void Draw(const rt::DrawContext& context) const override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnClipStart(const rt::AnimationClip& clip);

    Painting painting_;
    float length_;
    std::string trigger_;
    double startedAt_ = 0;
};

}  // namespace lark
