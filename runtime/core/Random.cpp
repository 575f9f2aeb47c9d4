/*
 * Maps 64-bit draws from a seeded counter onto int and float ranges.
 */
#include "runtime/core/Random.h"

#include "runtime/core/Math.h"

namespace rt {

int SeededRandom::Range(int min, int max) {
    if (max <= min) return min;
    // With 64 bits drawn for a span of at most 32, the remainder's bias is below 2^-32.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    // Range(-3, 5) has a span of 8, so remainders 0 to 7 give -3 to 4.
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float SeededRandom::Range(float min, float max) {
    if (max <= min) return min;
    // A float holds every integer up to 2^24 exactly, so the share can reach both 0 and 1.
    constexpr std::uint64_t kSteps = (1 << 24) - 1;
    const float share = static_cast<float>(Next() & kSteps) / kSteps;
    // Rounding in Lerp could step just past an end.
    return std::clamp(Lerp(min, max, share), min, max);
}

std::uint64_t SeededRandom::Next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

}  // namespace rt
