#pragma once

#include <vector>

#include "runtime/core/Math.h"

namespace rt {

// A Catmull-Rom curve through one or more points.
class Curve {
public:
    // Its length is measured in `resolution` straight pieces between each two points.
    Curve(std::vector<Vec3> points, int resolution);

    // The point at that share (0 to 1) of the curve's length.
    Vec3 At(float share) const;

private:
    // Point i lies at the parameter i.
    Vec3 AtParameter(float parameter) const;

    std::vector<Vec3> points_;
    int resolution_;
    std::vector<float> lengths_;  // From the start to the end of each piece, beginning with 0.
};

}  // namespace rt
