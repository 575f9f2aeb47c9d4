/*
 * Small value types for positions, sizes and colours, with arithmetic that works component by
 * component. Their == is exact, while NearlyEqual allows for rounding. Lerp is built from the same
 * ==, + and * operators, so it takes these types as well as a plain float.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace rt {

struct Vec2 {
    float x = 0, y = 0;

    bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 All(float value) { return {value, value, value}; }
    static constexpr Vec3 From(Vec2 v, float z = 0) { return {v.x, v.y, z}; }
    constexpr Vec2 xy() const { return {x, y}; }

    bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(Vec3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    // Scales each axis by its own factor; this is not a dot product.
    constexpr Vec3 operator*(Vec3 v) const { return {x * v.x, y * v.y, z * v.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 v) { return *this = *this + v; }
    constexpr Vec3& operator-=(Vec3 v) { return *this = *this - v; }

    constexpr float SquaredLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SquaredLength()); }

    // Zero for a vector too short to have a direction.
    Vec3 Normalized() const {
        const float length = Length();
        // The test also keeps a zero length out of the division.
        return length > kTolerance ? *this / length : Vec3{};
    }

    static constexpr float kTolerance = 1e-5f;
};

inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
// The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, more than the
// tolerance, so there only equal coordinates pass.
inline bool NearlyEqual(Vec3 a, Vec3 b) {
    return Distance(a, b) < Vec3::kTolerance;
}

// Turns the vector counter-clockwise about the axis out of the screen.
Vec3 Rotated(Vec3 v, float degrees);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    bool operator==(const Color&) const = default;
    // Channels are not clamped: white plus white is 2 in each, alpha included.
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    // Alpha is scaled too; WithAlpha can put the old one back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

// Exact at t = 0 and t = 1; t is not clamped.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    // Equal ends skip the blend, whose two products could round away from the shared value.
    // Otherwise Lerp(10, 20, 1.5) is 10 * -0.5 + 20 * 1.5 = 25.
    return from == to ? to : from * (1 - t) + to * t;
}

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace rt
