/*
 * Computes the turn in double precision, then narrows to float; z passes through unchanged.
 */
#include "runtime/core/Math.h"

#include <numbers>

namespace rt {

Vec3 Rotated(Vec3 v, float degrees) {
    // An unturned vector comes back exactly, with no rounding.
    if (degrees == 0) return v;
    const double radians = degrees * std::numbers::pi / 180;
    const auto sine = static_cast<float>(std::sin(radians));
    const auto cosine = static_cast<float>(std::cos(radians));
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
}

}  // namespace rt
