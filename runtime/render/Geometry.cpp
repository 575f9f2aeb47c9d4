/*
 * Does the plane geometry behind placing, clipping and hit tests.
 */
#include "runtime/render/Geometry.h"

#include <algorithm>
#include <numbers>

namespace rt {

Rect Rect::Intersection(const Rect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float top = std::min(y + height, other.y + other.height);
    // Rectangles that don't meet give a size of 0, never a negative one: spans 0 to 2 and 3 to 5
    // give 2 - 3 = -1, so 0.
    return {left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    // Most things stand upright; sin(±0) is ±0, as `radians` itself is.
    const Vec2 right = radians == 0 ? Vec2{1, radians} : Vec2{std::cos(radians), std::sin(radians)};
    // The y axis is the x axis turned a quarter further. At 90 degrees with scale (2, 3) the axes
    // become (0, 2) and (-3, 0).
    return {right * scale.x, Vec2{-right.y, right.x} * scale.y, position};
}

std::optional<Vec2> Affine::Unapply(Vec2 p) const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // A scale of 0 on either axis ends here, before the division.
    if (determinant == 0) return std::nullopt;
    const Vec2 d = p - origin;
    return Vec2{d.x * yAxis.y - d.y * yAxis.x, d.y * xAxis.x - d.x * xAxis.y} / determinant;
}

Affine Affine::operator*(const Affine& inner) const {
    const Affine linear{xAxis, yAxis, {}};
    // Axes are directions, so they skip this map's origin; the inner origin is a point and takes
    // the full map.
    return {linear.Apply(inner.xAxis), linear.Apply(inner.yAxis), Apply(inner.origin)};
}

bool Placement::Contains(Vec2 screenPoint) const {
    const std::optional<Vec2> local = toScreen.Unapply(screenPoint);
    return local && rect.Contains(*local);
}

Rect Placement::ScreenBounds() const {
    const Vec2 across = toScreen.xAxis * rect.width;
    const Vec2 up = toScreen.yAxis * rect.height;
    // Absolute values cover turned and mirrored boxes alike: a unit square at 45 degrees gets
    // bounds about 1.41 wide.
    const Vec2 size{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    const Vec2 corner = toScreen.Apply(rect.center()) - size / 2;
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace rt
