/*
 * Measures a Catmull-Rom curve in short straight pieces when it is built, then uses the running
 * lengths to turn a share of the whole length into a curve parameter.
 */
#include "runtime/tween/Curve.h"

#include <algorithm>
#include <utility>

namespace rt {

Curve::Curve(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(resolution, 1)), lengths_{0} {
    // Four points at resolution 10 give 30 pieces; a single point gives none and leaves only the
    // length 0.
    const int pieces = (static_cast<int>(points_.size()) - 1) * resolution_;
    Vec3 previous = points_.front();
    for (int i = 1; i <= pieces; ++i) {
        const Vec3 next = AtParameter(static_cast<float>(i) / static_cast<float>(resolution_));
        lengths_.push_back(lengths_.back() + Distance(previous, next));
        previous = next;
    }
}

Vec3 Curve::At(float share) const {
    const float length = std::max(share, 0.0f) * lengths_.back();
    // Finds the first length beyond the target, so *end is greater than *start and the division
    // below cannot be by zero, even where equal points make pieces without length.
    const auto end = std::upper_bound(lengths_.begin(), lengths_.end(), length);
    if (end == lengths_.end()) return points_.back();
    const auto start = end - 1;
    const float pieces =
        static_cast<float>(start - lengths_.begin()) + (length - *start) / (*end - *start);
    return AtParameter(pieces / static_cast<float>(resolution_));
}

Vec3 Curve::AtParameter(float parameter) const {
    const int last = static_cast<int>(points_.size()) - 1;
    // The last point counts as t = 1 of the segment before it, which keeps i + 1 in range.
    const int i = std::min(static_cast<int>(parameter), last - 1);
    const float t = parameter - static_cast<float>(i);

    // Beyond its ends the curve is taken to go straight on.
    const Vec3 b = points_[i];
    const Vec3 c = points_[i + 1];
    const Vec3 a = i > 0 ? points_[i - 1] : b * 2 - c;
    const Vec3 d = i + 2 <= last ? points_[i + 2] : c * 2 - b;
    return b + ((c - a) + ((a * 2 - b * 5 + c * 4 - d) + ((b - c) * 3 + d - a) * t) * t) * (t / 2);
}

}  // namespace rt
