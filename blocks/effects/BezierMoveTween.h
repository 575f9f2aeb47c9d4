#pragma once

#include <functional>

#include "runtime/core/GameObject.h"

namespace lark {

// Flies its object to `to` along a curve that bows out by `height` beside the line from `from`.
// The flight starts wherever the object stands; `from` only shapes the bow.
class BezierMoveTween : public rt::Behaviour {
public:
    // `midRate` multiplies the sum of the two points: 0.5 bows out at the midpoint.
    virtual void PlayBezier(rt::Vec3 from, rt::Vec3 to, float height, float duration,
                            std::function<void()> onComplete, float midRate = 0.5f,
                            bool isLeft = true);
    // The same, relative to the object's parent.
    virtual void PlayLocalBezier(rt::Vec3 from, rt::Vec3 to, float height, float duration,
                                 std::function<void()> onComplete, float midRate = 0.5f,
                                 bool isLeft = true);
};

}  // namespace lark
