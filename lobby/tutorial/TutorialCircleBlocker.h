#pragma once

#include "runtime/ui/Canvas.h"


namespace lark {

// The lobby tutorial's spotlight: the screen darkened but for a circle. While it blocks, a touch
// outside the circle stops here and one inside reaches what lies there; otherwise every touch
// passes. Its object's local scale sizes the circle.
class TutorialCircleBlocker final : public rt::UiElement {
public:
    static constexpr float kRadius = 170;  // Canvas units, at scale 1.
    static constexpr rt::Color kShade{0.02f, 0.03f, 0.1f, 0.7f};
    static constexpr rt::Color kRim{1, 0.93f, 0.6f, 0.4f};

    rt::Vec2 center;  // Screen pixels.
    bool blockingEnable = false;

    float RadiusOnScreen() const;
    bool InCircle(rt::Vec2 screenPoint) const;

    void Draw(rt::Painter& painter, const rt::Placement& where, rt::Color tint) const override;
    bool IsHit(const rt::Placement& where, rt::Vec2 screenPoint) const override;
};

}  // namespace lark
