/*
 * Computes easing curves from a few "in" shapes; Out and InOut derive the other variants by
 * mirroring them. ApplyEase picks the curve and settles both ends itself.
 */
#include "runtime/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace rt {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float InQuad(float t) {
    return t * t;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InExpo(float t) {
    // Starts at 2 to the power of -10, about 0.001, and not at 0; ApplyEase covers that gap.
    return std::exp2(10 * (t - 1));
}

float InBack(float t) {
    constexpr float kOvershoot = 1.70158f;  // A tenth of the way.
    // Goes below 0 first, to about -0.1 near t = 0.42, so callers must accept shares outside 0 to
    // 1.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float InElastic(float t) {
    constexpr float kPeriod = 0.45f;
    return InExpo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

// A fall and three bounces, each a quarter as high as the one before.
float OutBounce(float t) {
    // In units of x the fall ends at 1 and the bounces at 2, 2.5 and 2.75; neighbouring pieces
    // meet there at height 1.
    const float x = t * 2.75f;
    if (x < 1) return InQuad(x);
    if (x < 2) return InQuad(x - 1.5f) + 0.75f;
    if (x < 2.5f) return InQuad(x - 2.25f) + 0.9375f;
    return InQuad(x - 2.625f) + 0.984375f;
}

float Out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}
float InOut(float (*in)(float), float t) {
    // The second half is the first turned around: InQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // clang-format off
    switch (ease) {
        case Ease::Linear:       return t;
        case Ease::InSine:       return InSine(t);
        case Ease::OutSine:      return Out(InSine, t);
        case Ease::InOutSine:    return InOut(InSine, t);
        case Ease::InQuad:       return InQuad(t);
        case Ease::OutQuad:      return Out(InQuad, t);
        case Ease::InOutQuad:    return InOut(InQuad, t);
        case Ease::OutExpo:      return Out(InExpo, t);
        case Ease::InBack:       return InBack(t);
        case Ease::OutBack:      return Out(InBack, t);
        case Ease::OutBounce:    return OutBounce(t);
        case Ease::InOutElastic: return InOut(InElastic, t);
    }
    // clang-format on
    return t;
}

}  // namespace rt
