#pragma once

#include <optional>

#include "runtime/core/Math.h"

namespace rt {

// (x, y) is the lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect Centered(Vec2 size) { return {-size.x / 2, -size.y / 2, size.x, size.y}; }

    bool operator==(const Rect&) const = default;
    constexpr Vec2 size() const { return {width, height}; }
    // (0, 0) is the lower left corner and (1, 1) the upper right.
    constexpr Vec2 PointAt(Vec2 share) const { return {x + width * share.x, y + height * share.y}; }
    constexpr Vec2 center() const { return PointAt({0.5f, 0.5f}); }
    // Without the upper and right edges, so that neighbours never share a point.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Rect Intersection(const Rect& other) const;
};

// A map from one plane to another: where it takes the two axes and the origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    // Scales, then turns counter-clockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale);

    bool operator==(const Affine&) const = default;
    constexpr Vec2 Apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    // The point that Apply takes to `p`; none when the plane is squashed flat.
    std::optional<Vec2> Unapply(Vec2 p) const;
    // `inner` first, then this.
    Affine operator*(const Affine& inner) const;
};

// A rectangle in somebody's own units, and where those units lie on the screen.
struct Placement {
    Affine toScreen;
    Rect rect;

    bool operator==(const Placement&) const = default;
    bool Contains(Vec2 screenPoint) const;
    Rect ScreenBounds() const;
};

}  // namespace rt
