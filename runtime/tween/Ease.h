#pragma once

namespace rt {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // The default of every tween.
    InOutQuad,
    OutExpo,
    InBack,
    OutBack,
    OutBounce,
    InOutElastic,
};

// Maps the share of the time that has passed to the share of the way; exact at 0 and 1.
float ApplyEase(Ease ease, float t);

}  // namespace rt
