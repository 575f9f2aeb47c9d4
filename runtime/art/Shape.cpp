/*
 * Builds regions of the plane as distance functions and combines them. The free functions make the
 * basic shapes; each operator or method wraps the shape it is called on in a new function that
 * alters the point before asking, the distance after, or both. Operands are captured by value, so
 * a result outlives the temporaries it was made from, and the order of chained calls matters.
 */
#include "runtime/art/Shape.h"

#include <limits>

#include "runtime/render/Geometry.h"

namespace rt::art {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Finds the nearest point on each segment by projecting p and clamping to the segment's ends.
// Squares are compared and the root taken once at the end. Neighbouring points must differ, as the
// squared length of the segment is a divisor.
float DistanceToPath(Vec2 p, const std::vector<Vec2>& points) {
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 along = points[i] - points[i - 1];
        const Vec2 offset = p - points[i - 1];
        const Vec2 away = offset - along * Clamp01(Dot(offset, along) / Dot(along, along));
        nearest = std::min(nearest, Dot(away, away));
    }
    return std::sqrt(nearest);
}

bool IsInsideLoop(Vec2 p, const std::vector<Vec2>& loop) {
    bool inside = false;
    for (std::size_t i = 1; i < loop.size(); ++i) {
        const Vec2 a = loop[i - 1];
        const Vec2 b = loop[i];
        // Counts the edges that a ray to the right crosses; an odd number means inside. Comparing
        // with > at both ends counts a shared corner once, and level edges never reach the
        // division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// Corner 0 is at the top and has the even radius; the rest follow at equal angles.
Shape Wheel(int corners, float evenRadius, float oddRadius) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        points.push_back(
            Rotated({0, i % 2 ? oddRadius : evenRadius, 0}, 360.0f * i / corners).xy());
    }
    return Polygon(std::move(points));
}

}  // namespace

Shape Shape::operator|(const Shape& other) const {
    return Shape([*this, other](Vec2 p) { return std::min(distance_(p), other(p)); });
}

Shape Shape::operator&(const Shape& other) const {
    return Shape([*this, other](Vec2 p) { return std::max(distance_(p), other(p)); });
}

// Negating a distance swaps inside and outside, so this is the overlap with the other's
// complement.
Shape Shape::operator-(const Shape& other) const {
    return Shape([*this, other](Vec2 p) { return std::max(distance_(p), -other(p)); });
}

Shape Shape::Grown(float by) const {
    return Shape([*this, by](Vec2 p) { return distance_(p) - by; });
}

// The band lies half inside and half outside the old edge: radius 0.86 and width 0.18 give a ring
// from 0.77 to 0.95.
Shape Shape::Edge(float width) const {
    return Shape([*this, width](Vec2 p) { return std::abs(distance_(p)) - width / 2; });
}

// The point moves the opposite way, as it does in Turned, where the angle is negated.
Shape Shape::Moved(Vec2 by) const {
    return Shape([*this, by](Vec2 p) { return distance_(p - by); });
}

// The result is multiplied back to stay a true distance; otherwise later growth and the soft edge
// of a pixel would be scaled as well. The factor must be above zero.
Shape Shape::Scaled(float factor) const {
    return Shape([*this, factor](Vec2 p) { return distance_(p / factor) * factor; });
}

Shape Shape::Turned(float degrees) const {
    const Affine back = Affine::From({}, -degrees, {1, 1});
    return Shape([*this, back](Vec2 p) { return distance_(back.Apply(p)); });
}

// Whatever lies left of the vertical axis is never asked for, so it is lost.
Shape Shape::Mirrored() const {
    return Shape([*this](Vec2 p) { return distance_({std::abs(p.x), p.y}); });
}

Shape Circle(Vec2 center, float radius) {
    return Shape([=](Vec2 p) { return Distance(p, center) - radius; });
}

// Exact on the edge and close to it, which is where it matters.
Shape Ellipse(Vec2 center, Vec2 radii) {
    return Shape([=](Vec2 p) {
        const Vec2 unit{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
        // Dividing by the slope turns the stretched distance back into a real one. With equal
        // radii r it comes to exactly distance - r. At the centre the slope is zero, hence the
        // separate answer.
        const float slope = Vec2{unit.x / radii.x, unit.y / radii.y}.Length();
        return slope > 0 ? unit.Length() * (unit.Length() - 1) / slope
                         : -std::min(radii.x, radii.y);
    });
}

Shape Box(Vec2 center, Vec2 halfSize, float cornerRadius) {
    return Shape([=](Vec2 p) {
        // Measured from an inner box that is smaller by the corner radius; subtracting the radius
        // at the end grows it back with round corners.
        const float x = std::abs(p.x - center.x) - halfSize.x + cornerRadius;
        const float y = std::abs(p.y - center.y) - halfSize.y + cornerRadius;
        const float outside = Vec2{std::max(x, 0.0f), std::max(y, 0.0f)}.Length();
        return outside + std::min(std::max(x, y), 0.0f) - cornerRadius;
    });
}

Shape Line(std::vector<Vec2> points, float width) {
    return Shape([=](Vec2 p) { return DistanceToPath(p, points) - width / 2; });
}

Shape Polygon(std::vector<Vec2> corners) {
    // Closes the loop, so callers give each corner once and must give at least one.
    corners.push_back(corners.front());
    return Shape([loop = std::move(corners)](Vec2 p) {
        return DistanceToPath(p, loop) * (IsInsideLoop(p, loop) ? -1.0f : 1.0f);
    });
}

Shape RegularPolygon(int corners, float radius) {
    return Wheel(corners, radius, radius);
}

Shape Star(int points, float outerRadius, float innerRadius) {
    // Even corners are the tips, which puts a tip at the top.
    return Wheel(2 * points, outerRadius, innerRadius);
}

}  // namespace rt::art
