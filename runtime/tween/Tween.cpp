/*
 * Makes tweens and sequences whose state is shared between their handles and the current Tweener,
 * which plays them. The factories all end in Custom, which registers a state and gives it a
 * function to call with the eased share. Setters change that state only while the tween is playing
 * and return the handle, so calls can be chained. The functions hold their object by reference,
 * which relies on that object being the tween's target: a tween stops playing once its target is
 * destroyed.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "runtime/tween/Curve.h"
#include "runtime/tween/Tweener.h"

namespace rt {

Tween Tween::SetEase(Ease ease) const {
    if (IsPlaying()) state_->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (IsPlaying()) state_->delay = seconds;
    return *this;
}

Tween Tween::SetLoops(int count) const {
    // Any count but kForever is raised to at least 1, so 0 and -5 both play once.
    if (IsPlaying()) state_->loops = count == kForever ? kForever : std::max(count, 1);
    return *this;
}

Tween Tween::SetOwner(Owner owner) const {
    if (IsPlaying()) state_->owner = std::move(owner);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (IsPlaying() && callback) state_->onUpdate.push_back(std::move(callback));
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    // An empty function is dropped, so AppendCallback with one adds just a part that takes no
    // time.
    if (IsPlaying() && callback) state_->onComplete.push_back(std::move(callback));
    return *this;
}

bool Tween::IsPlaying() const {
    return state_ && state_->IsPlaying();
}

void Tween::Kill() const {
    // Only a flag, so a tween can be killed from its own callback; Tweener::FreeEnded empties the
    // state later.
    if (state_) state_->killed = true;
}

// Starts with no duration; Place extends it with each tween that is added.
Sequence::Sequence(Owner owner) : Tween(Tweener::Current().Add(std::move(owner), 0)) {}

Sequence Sequence::Append(const Tween& tween) const {
    // The end so far becomes the start of this tween and of those joined to it. After appending 1
    // second and then 2 seconds, a joined tween starts at 1.
    state_->lastAppendedAt = state_->duration;
    return Join(tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
    // With neither target nor function, this tween does nothing but take up time.
    return Append(tween::Custom(nullptr, seconds, nullptr));
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    return Append(tween::Custom(nullptr, 0, nullptr).OnComplete(std::move(callback)));
}

Sequence Sequence::Join(const Tween& tween) const {
    return Place(state_->lastAppendedAt, tween);
}

Sequence Sequence::Insert(float at, const Tween& tween) const {
    return Place(at, tween);
}

Sequence Sequence::Place(double at, const Tween& tween) const {
    // The sequence has ended and will not play the tween, which would otherwise run on its own.
    if (!IsPlaying()) tween.Kill();
    if (!IsPlaying() || !tween.state_) return *this;
    TweenState& part = *tween.state_;
    // From here on the Tweener leaves the tween to its sequence and drops it from its own list, so
    // the entry in parts keeps it alive. The pointer back is a plain one, as a shared one would
    // form a cycle.
    part.sequence = state_.get();
    part.loops = std::max(part.loops, 1);  // A timeline has an end; loop the sequence instead.

    auto& parts = state_->parts;
    // Parts with equal start times stay in the order they were added, so the later one writes
    // last.
    parts.insert(std::ranges::upper_bound(parts, at, {}, &TweenState::Part::at),
                 {at, tween.state_});
    // A tween at 2 with delay 0.5, duration 1 and two loops ends at 4.5. Delay and loops are read
    // now, so later changes to them would not extend the sequence. The maximum matters when an
    // inserted tween ends before the others.
    state_->duration = std::max(state_->duration, at + part.delay + part.duration * part.loops);
    return *this;
}

namespace tween {
namespace {

Tween MoveAxis(GameObject& object, float Vec3::*axis, float to, float seconds) {
    const auto set = [&object, axis](float value) {
        // Reads the position afresh and changes one axis, so MoveX and MoveY can run on the same
        // object together.
        Vec3 position = object.position();
        position.*axis = value;
        object.SetPosition(position);
    };
    return Property(
        &object, [&object, axis] { return object.position().*axis; }, set, to, seconds);
}

Tween FollowCurve(GameObject& object, bool local, std::vector<Vec3> waypoints, float seconds,
                  int resolution) {
    auto apply = [&object, local, points = std::move(waypoints), resolution,
                  curve = std::optional<Curve>()](float t) mutable {
        // Built on the first call, so the curve starts where the object is after any delay. Later
        // loops reuse it and so begin at the same place.
        if (!curve) {
            const Vec3 start = local ? object.localPosition : object.position();
            // A first waypoint at the start is not doubled, and an empty list still gives the
            // curve the one point it needs.
            if (points.empty() || !NearlyEqual(points.front(), start)) {
                points.insert(points.begin(), start);
            }
            curve.emplace(std::move(points), resolution);
        }
        if (local) {
            object.localPosition = curve->At(t);
        } else {
            object.SetPosition(curve->At(t));
        }
    };
    return Custom(&object, seconds, std::move(apply));
}

}  // namespace

Tween Custom(Owner target, float seconds, std::function<void(float)> apply) {
    auto state = Tweener::Current().Add(std::move(target), seconds);
    // Setting this after Add is early enough, because the Tweener does not play a tween in the
    // frame that made it.
    state->apply = std::move(apply);
    return Tween(std::move(state));
}

Tween Move(GameObject& object, Vec3 to, float seconds) {
    return Property(
        &object, [&object] { return object.position(); },
        [&object](Vec3 position) { object.SetPosition(position); }, to, seconds);
}

Tween MoveX(GameObject& object, float to, float seconds) {
    return MoveAxis(object, &Vec3::x, to, seconds);
}

Tween MoveY(GameObject& object, float to, float seconds) {
    return MoveAxis(object, &Vec3::y, to, seconds);
}

Tween LocalMove(GameObject& object, Vec3 to, float seconds) {
    return Field(object, object.localPosition, to, seconds);
}

Tween Scale(GameObject& object, Vec3 to, float seconds) {
    return Field(object, object.localScale, to, seconds);
}

Tween Scale(GameObject& object, float to, float seconds) {
    return Scale(object, Vec3::All(to), seconds);
}

Tween Rotate(GameObject& object, float toDegrees, float seconds) {
    return Field(object, object.localRotation, toDegrees, seconds);
}

Tween PunchScale(GameObject& object, Vec3 punch, float seconds, int vibrato, float elasticity) {
    // 10 swings a second for 0.5 seconds make 5; there are at least two, one out and one back.
    const float swings = std::max(2.0f, std::floor(static_cast<float>(vibrato) * seconds));
    // How far out the scale stands at the end of swing number `swing`, counted from 1.
    const auto reach = [swings, elasticity](float swing) {
        // No reach at either end, so the scale both starts and finishes at its starting value.
        if (swing < 1 || swing >= swings) return 0.0f;
        // With 5 swings and elasticity 1 the reaches are 1, -0.8, 0.6, -0.4 and 0.
        const float strength = 1 - (swing - 1) / swings;
        return static_cast<int>(swing) % 2 == 1 ? strength : -strength * Clamp01(elasticity);
    };
    auto apply = [&object, punch, swings, reach, from = std::optional<Vec3>()](float t) mutable {
        // Kept from the first call, so that swings are measured from one fixed scale and do not
        // add up.
        if (!from) from = object.localScale;
        const float swing = std::floor(t * swings);
        const float share = ApplyEase(Ease::OutQuad, t * swings - swing);
        object.localScale = *from + punch * Lerp(reach(swing), reach(swing + 1), share);
    };
    // Each swing is eased above; another ease on the whole would make the swings uneven in time.
    return Custom(&object, seconds, std::move(apply)).SetEase(Ease::Linear);
}

Tween Path(GameObject& object, std::vector<Vec3> waypoints, float seconds, int resolution) {
    return FollowCurve(object, /*local=*/false, std::move(waypoints), seconds, resolution);
}

Tween LocalPath(GameObject& object, std::vector<Vec3> waypoints, float seconds, int resolution) {
    return FollowCurve(object, /*local=*/true, std::move(waypoints), seconds, resolution);
}

void Kill(const Object& targetOrOwner) {
    Tweener::Current().Kill(targetOrOwner);
}

}  // namespace tween
}  // namespace rt
