/*
 * Moves an object through way points, on straight lines or on the tween library's path. Awake
 * scales the template's points to the screen; points stored later by UpdateWayPoint are used
 * unscaled.
 */
#include "framework/display/TweenPathControl.h"

#include <utility>

#include "runtime/core/Log.h"
#include "runtime/render/Screen.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr rt::Vec2 kDrawnFor{1920, 1080};
constexpr int kPathResolution = 10;

// Finds the point by distance travelled. For corners at 0, 3 and 10 on one axis and a share of
// 0.5, `way` is 5; the first line uses up 3, and the result lies 2/7 along the second, at 5.
rt::Vec3 PointOnLines(const std::vector<rt::Vec3>& corners, float share) {
    float way = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        way += rt::Distance(corners[i - 1], corners[i]);
    way *= share;
    // A full share skips the walk, so rounding cannot leave the object short of the last corner.
    for (std::size_t i = 1; i < corners.size() && share < 1; ++i) {
        const float length = rt::Distance(corners[i - 1], corners[i]);
        if (way < length) return rt::Lerp(corners[i - 1], corners[i], way / length);
        way -= length;
    }
    return corners.back();
}

rt::Tween StraightPath(rt::GameObject& object, std::vector<rt::Vec3> corners, float seconds) {
    // The flight starts where the object is now. This also gives PointOnLines a corner to return
    // when there are no way points.
    corners.insert(corners.begin(), object.position());
    return rt::tween::Custom(&object, seconds,
                             [&object, corners = std::move(corners)](float share) {
                                 object.SetPosition(PointOnLines(corners, share));
                             });
}

}  // namespace

void TweenPathControl::Awake() {
    // Without a template the path has no way points.
    path_ = std::exchange(targetPath, std::nullopt).value_or(TweenPath{});
    for (rt::Vec3& point : path_.wayPoints) point = ChangeWayPositionByRatio(point);
}

void TweenPathControl::Do(rt::Delegate<> onComplete) {
    const rt::Tween flight =
        path_.pathType == PathType::Linear
            ? StraightPath(gameObject(), path_.wayPoints, path_.duration)
            : rt::tween::Path(gameObject(), path_.wayPoints, path_.duration, kPathResolution);
    flight.SetDelay(path_.delay).OnComplete(std::move(onComplete));
}

void TweenPathControl::UpdateWayPoint(int index, rt::Vec3 point) {
    if (index < 0 || index >= std::ssize(path_.wayPoints)) {
        rt::LogError("Index is wrong");
        return;
    }
    path_.wayPoints[index] = point;
}

void TweenPathControl::SetDestinationObject(const rt::GameObject& destination) {
    // An empty path gives index -1, which UpdateWayPoint refuses.
    UpdateWayPoint(static_cast<int>(path_.wayPoints.size()) - 1, destination.position());
}

rt::Vec3 TweenPathControl::ChangeWayPositionByRatio(rt::Vec3 point) {
    const rt::Vec2 screen = rt::Screen::Current().size();
    // On a screen 1280 wide, x = 960 becomes 960 * 1280 / 1920 = 640.
    return {point.x * screen.x / kDrawnFor.x, point.y * screen.y / kDrawnFor.y, point.z};
}

}  // namespace lark
