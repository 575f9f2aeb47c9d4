#pragma once

#include <functional>
#include <vector>

#include "runtime/core/Math.h"

namespace rt::art {

// A region of the plane, given as every point's distance to its edge: negative inside. That gives
// smooth edges at any size, and makes rims and rounded corners a matter of adding a number.
class Shape {
public:
    explicit Shape(std::function<float(Vec2)> distance) : distance_(std::move(distance)) {}

    float operator()(Vec2 point) const { return distance_(point); }

    Shape operator|(const Shape& other) const;  // Either.
    Shape operator&(const Shape& other) const;  // Both.
    Shape operator-(const Shape& other) const;  // This, but not the other.

    Shape Grown(float by) const;  // Rounds the corners; negative shrinks.
    Shape Edge(float width) const;
    Shape Moved(Vec2 by) const;
    Shape Scaled(float factor) const;
    Shape Turned(float degrees) const;
    // Its right half and that half's mirror image.
    Shape Mirrored() const;

private:
    std::function<float(Vec2)> distance_;
};

Shape Circle(Vec2 center, float radius);
Shape Ellipse(Vec2 center, Vec2 radii);
Shape Box(Vec2 center, Vec2 halfSize, float cornerRadius = 0);
// A stroke with round ends through the points.
Shape Line(std::vector<Vec2> points, float width);
Shape Polygon(std::vector<Vec2> corners);
// Both have a corner at the top.
Shape RegularPolygon(int corners, float radius);
Shape Star(int points, float outerRadius, float innerRadius);

}  // namespace rt::art
