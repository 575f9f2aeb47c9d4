/*
 * Plays an effect's animation by trigger and reports when its time has run out. Awake works out a
 * play time for each trigger that has a clip, and the two players look it up through PlayTime to
 * set their timers. Completion follows those timers, not the animator, so stopping the picture
 * does not hold it back.
 */
#include "blocks/effects/Effector.h"

#include <algorithm>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/render/Animator.h"

namespace lark {

void EffectPlayer::Awake() {
    animator_ = gameObject().Get<rt::Animator>();
    if (!animator_ || animator_->clips.empty()) return;

    for (const auto& [trigger, endTime] : triggerAndEndTimeDic) {
        if (const rt::AnimationClip* clip = animator_->FindClip(ClipName(trigger))) {
            // The shorter time wins: with a clip of 0.8 s, an end time of 0.5 gives 0.5, while 2
            // or kWholeClip gives 0.8.
            playTimes_.emplace(trigger, std::min(endTime, clip->length));
        } else {
            rt::LogError("It's not match trigger of Animation name in Effector Class");
            OnMissingClip(trigger);
        }
    }
}

void EffectPlayer::Stop() {
    if (animator_) animator_->SetEnabled(false);
}

void EffectPlayer::Animate(std::string_view trigger) {
    if (!animator_) return;
    animator_->SetEnabled(true);
    animator_->SetTrigger(trigger);
}

float EffectPlayer::PlayTime(std::string_view trigger) const {
    const auto found = playTimes_.find(trigger);
    if (found != playTimes_.end()) return found->second;
    rt::LogError("The effect {0} has no trigger \"{1}\"", gameObject().name, trigger);
    return 0;
}

void Effector::OnMissingClip(const std::string& trigger) {
    throw rt::Error("there is no clip by trigger " + trigger);
}

void Effector::Play() {
    CompleteAfter(duration);
}

void Effector::Play(std::string_view trigger) {
    currentTrigger = trigger;
    Animate(trigger);
    CompleteAfter(PlayTime(trigger));
}

void Effector::Play(std::string_view trigger, float delay) {
    // The name is copied into a member because the caller's view may be gone when the routine
    // resumes.
    triggerName_ = trigger;
    StartRoutine(PlayDelay(delay));
}

rt::Routine Effector::PlayDelay(float delay) {
    co_await rt::WaitSeconds(delay);
    Play(triggerName_);
}

void Effector::CompleteAfter(float seconds) {
    rt::After(this, seconds, [this] { OnEffectComplete(); });
}

void Effector::OnEffectComplete(std::string_view /*trigger*/) {
    // A copy, because most listeners remove themselves.
    if (const Callback listener = onComplete_) listener();
}

void EffectorByTimer::Play(std::string_view trigger, Callback onComplete) {
    Animate(trigger);
    StartTimer(trigger, std::move(onComplete));
}

void EffectorByTimer::StartTimer(std::string_view trigger, Callback onComplete) {
    // The earlier play is settled before the new callback is stored. If a 1 s play is followed by
    // another at 0.4 s, the first callback runs at 0.4 s, and its cancelled timer cannot complete
    // the second play at 1 s.
    OnEffectComplete();
    lastTimer_.Cancel();
    onComplete_ = std::move(onComplete);
    lastTimer_ = rt::After(this, PlayTime(trigger), [this] { OnEffectComplete(); });
}

void EffectorByTimer::OnEffectComplete() {
    // Emptied before the call, so a callback that starts another play is not called again from
    // there.
    if (const Callback callback = std::exchange(onComplete_, nullptr)) callback();
}

}  // namespace lark
