/*
 * Derives the whole effect from the clock, `startedAt_` and `state_`, so nothing has to run
 * between frames. Playing, fading and being over are worked out whenever somebody asks.
 */
#include "runtime/render/Particles.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Painter.h"
#include "runtime/time/Clock.h"

namespace rt {

namespace {
constexpr int kSparks = 10;
constexpr float kSparkSize = 0.3f;  // Of the radius.
}  // namespace

void Particles::OnEnable() {
    // Leaves the children alone: each goes by its own flag.
    if (playOnEnable) Play(false);
}

std::vector<Particles*> Particles::Family(bool withChildren) {
    return withChildren ? gameObject().GetAllInChildren<Particles>() : std::vector{this};
}

void Particles::Play(bool withChildren) {
    for (Particles* member : Family(withChildren)) {
        member->state_ = State::Playing;
        member->SetTime(0);
    }
}

void Particles::Stop(bool withChildren, StopBehaviour behaviour) {
    for (Particles* member : Family(withChildren)) {
        const bool fades = behaviour == StopBehaviour::StopEmitting && !member->IsOver();
        // Needs the old state, in which a loop is not over yet. With a duration of 2, a loop
        // stopped after 7 seconds is 1 second in, so it fades for 1 more.
        member->SetTime(member->time());  // Forgets the laps of a loop.
        member->state_ = fades ? State::Fading : State::Idle;
    }
}

bool Particles::IsOver() const {
    // Also keeps a duration of 0 away from the divisions in time() and Draw().
    if (state_ == State::Idle || duration <= 0) return true;
    if (state_ == State::Playing && loop) return false;
    return Clock::Current().time() - startedAt_ >= duration - kTimeTolerance;
}

bool Particles::IsPlaying() const {
    return state_ == State::Playing && !IsOver();
}

float Particles::time() const {
    if (IsOver()) return 0;
    return static_cast<float>(std::fmod(Clock::Current().time() - startedAt_, duration));
}

void Particles::SetTime(float seconds) {
    startedAt_ = Clock::Current().time() - seconds;
}

void Particles::Draw(const DrawContext& context) const {
    if (IsOver()) return;
    const float left = 1 - time() / duration;
    const float size = radius * kSparkSize * left;
    const Placement center = PlaceInWorld(gameObject(), {size, size}, context.worldToScreen);
    for (int i = 0; i < kSparks; ++i) {
        // `left` falls from 1 to 0, and its cube makes sparks start fast and slow down: at half
        // time they are 1 - 0.125 = 0.875 of the way. Even ones stop at 0.7 of the radius.
        const float reach = radius * (i % 2 ? 1 : 0.7f) * (1 - left * left * left);
        const Affine offset{.origin = Rotated({reach, 0, 0}, 360.0f * i / kSparks).xy()};
        // The offset applies inside the object's own units, so the ring turns and scales with it.
        context.painter.DrawBox({center.toScreen * offset, center.rect}, size / 2, color);
    }
}

}  // namespace rt
