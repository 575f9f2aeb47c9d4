/*
 * Turns a start, an end and a bow height into a single control point and lets a path tween fly the
 * object past it at even speed. The two public methods differ only in the tween they hand to Fly,
 * world or local.
 */
#include "blocks/effects/BezierMoveTween.h"

#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr int kPathResolution = 10;

using PathTween = decltype(&rt::tween::Path);

struct Flight {
    rt::Vec3 from;
    rt::Vec3 to;
    float height;
    float duration;
    float midRate;
    bool isLeft;

    // From (0, 0) to (4, 0) with height 2 and rate 0.5, the middle is (2, 0) and the point lands
    // at (2, 2), or at (2, -2) when isLeft is false.
    rt::Vec3 ControlPoint() const {
        const rt::Vec3 mid = (from + to) * midRate;
        const rt::Vec3 along = (isLeft ? to - mid : mid - to).Normalized() * height;
        return mid + rt::Vec3{-along.y, along.x, along.z};
    }
};

void Fly(rt::GameObject& object, PathTween path, const Flight& flight,
         std::function<void()> onComplete) {
    // Calling an empty std::function would throw.
    if (!onComplete) onComplete = [] {};
    // Without a distance there is no direction to bow from. The timer still ends the flight after
    // the full duration.
    if (rt::NearlyEqual(flight.from, flight.to)) {
        rt::After(&object, flight.duration, std::move(onComplete));
        return;
    }
    path(object, {flight.ControlPoint(), flight.to}, flight.duration, kPathResolution)
        .SetEase(rt::Ease::Linear)
        .OnComplete(std::move(onComplete));
}

}  // namespace

void BezierMoveTween::PlayBezier(rt::Vec3 from, rt::Vec3 to, float height, float duration,
                                 std::function<void()> onComplete, float midRate, bool isLeft) {
    Fly(gameObject(), rt::tween::Path, {from, to, height, duration, midRate, isLeft},
        std::move(onComplete));
}

void BezierMoveTween::PlayLocalBezier(rt::Vec3 from, rt::Vec3 to, float height, float duration,
                                      std::function<void()> onComplete, float midRate,
                                      bool isLeft) {
    Fly(gameObject(), rt::tween::LocalPath, {from, to, height, duration, midRate, isLeft},
        std::move(onComplete));
}

}  // namespace lark
