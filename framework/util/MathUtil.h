/*
 * Small helpers for angles, ranges and points, all of them pure functions that keep no state.
 */
#pragma once

#include <cmath>
#include <numbers>

#include "runtime/core/Math.h"

namespace lark::MathUtil {

inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float RadToDeg(float radians) {
    return radians * 180 / kPi;
}
constexpr float DegToRad(float degrees) {
    return degrees * kPi / 180;
}

inline rt::Vec3 RadianToVector3(float radians) {
    return {std::cos(radians), std::sin(radians), 0};
}
inline rt::Vec2 DegreeToVector3(float degrees) {
    return RadianToVector3(degrees * (kPi / 180)).xy();
}

// Both ends are inside.
constexpr bool IsRange(int min, int max, int value) {
    return min <= value && value <= max;
}
constexpr bool IsRange(float min, float max, float value) {
    return min <= value && value <= max;
}

// Checks min first, so a value below min gives min even when min is above max; NaN fails both
// comparisons and comes back unchanged.
constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    return value > max ? max : value;
}

constexpr rt::Vec3 GetMidPosition(rt::Vec3 a, rt::Vec3 b) {
    return (a + b) / 2;
}

inline float GetDistance(rt::Vec2 p1, rt::Vec2 p2) {
    return rt::Distance(p1, p2);
}

// The bearing of p1 as seen from p2, in [0, 360): 0 above, 90 to the right.
inline float GetDegreeBetweenTwoPoint(rt::Vec2 p1, rt::Vec2 p2) {
    // atan2 gets x before y here, which turns its usual counter-clockwise angle from the right
    // into a clockwise one from above. With p1 at (-1, 0) and p2 at (0, 0) it gives -90, returned
    // as 270.
    const float angle = RadToDeg(std::atan2(p1.x - p2.x, p1.y - p2.y));
    // A tiny negative angle plus 360 rounds to 360.
    return angle < 0 ? std::fmod(angle + 360, 360.0f) : angle;
}

constexpr rt::Vec3 GetRemainPointOnTriangle(rt::Vec3, rt::Vec3, float, bool) {
    return {};
}

}  // namespace lark::MathUtil
