#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/tween/Ease.h"

namespace rt {

struct TweenState;

// A handle to a tween. A tween plays by itself from the frame after it was made, in game time, and
// reads its start value when it first moves. It ends without its completion callback when it is
// killed or when its target or owner is destroyed; deactivating the target does not stop it.
// Once it has ended, its handle does nothing.
//
// Two tweens of one property both run and both complete; the younger writes last, so it is the one
// seen. Kill the older one first when that is not what you want.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // Plays `count` times, each from the same start value.
    Tween SetLoops(int count) const;
    // A second object whose destruction ends the tween. Name it when a callback uses it.
    Tween SetOwner(Owner owner) const;
    // Each adds to the callbacks set before.
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    bool IsPlaying() const;
    // Stops it where it stands.
    void Kill() const;

protected:
    friend class Sequence;

    std::shared_ptr<TweenState> state_;
};

// Tweens and callbacks on one timeline; itself a tween. Fill it in the frame that made it, and set
// a tween's delay and loops before adding it. An empty sequence completes on the next frame.
// When it ends early, so do its parts.
class Sequence : public Tween {
public:
    explicit Sequence(Owner owner);

    // After everything added so far.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    // Together with the last thing appended.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float at, const Tween& tween) const;

private:
    Sequence Place(double at, const Tween& tween) const;
};

namespace tween {

// Calls `apply` every frame with the eased share of the way, from 0 to 1.
Tween Custom(Owner target, float seconds, std::function<void(float)> apply);

// Any value that Lerp can blend.
template <class T, class Get, class Set>
Tween Property(Owner target, Get get, Set set, T to, float seconds) {
    return Custom(std::move(target), seconds, [=, from = std::optional<T>()](float t) mutable {
        if (!from) from = get();
        set(Lerp(*from, to, t));
    });
}

// `field` must be a part of `target`.
template <class T>
Tween Field(const Object& target, T& field, T to, float seconds) {
    return Property(
        &target, [&field] { return field; }, [&field](const T& value) { field = value; }, to,
        seconds);
}

Tween Move(GameObject& object, Vec3 to, float seconds);
Tween MoveX(GameObject& object, float to, float seconds);
Tween MoveY(GameObject& object, float to, float seconds);
Tween LocalMove(GameObject& object, Vec3 to, float seconds);
Tween Scale(GameObject& object, Vec3 to, float seconds);
Tween Scale(GameObject& object, float to, float seconds);
Tween Rotate(GameObject& object, float toDegrees, float seconds);

// Swings the scale out by `punch` and back, ever more weakly, `vibrato` swings a second.
// `elasticity` (0 to 1) is how far the back swings go below the starting scale.
Tween PunchScale(GameObject& object, Vec3 punch, float seconds, int vibrato = 10,
                 float elasticity = 1);

// From where the object stands through the waypoints along a Catmull-Rom curve, at an even speed
// under a linear ease. The curve is measured in `resolution` pieces per waypoint.
Tween Path(GameObject& object, std::vector<Vec3> waypoints, float seconds, int resolution = 10);
Tween LocalPath(GameObject& object, std::vector<Vec3> waypoints, float seconds,
                int resolution = 10);

// For anything with a `color` field: sprites, images, texts.
template <class T>
Tween Tint(T& target, Color to, float seconds) {
    return Field(target, target.color, to, seconds);
}
template <class T>
Tween Fade(T& target, float toAlpha, float seconds) {
    return Field(target, target.color.a, toAlpha, seconds);
}

// Kills every tween and sequence whose target or owner is this object, including such tweens inside
// other sequences, which go on without them.
void Kill(const Object& targetOrOwner);

}  // namespace tween
}  // namespace rt
