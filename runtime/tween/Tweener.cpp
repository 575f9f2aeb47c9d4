#include "runtime/tween/Tweener.h"

#include <algorithm>
#include <utility>

#include "runtime/core/Extract.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

void Seek(TweenState& tween, double time);

// One that is added meanwhile waits for the next time.
void CallAll(const TweenState& tween, const TweenState::Callbacks& callbacks) {
    auto next = callbacks.begin();
    for (std::size_t left = callbacks.size(); left > 0 && !tween.IsOrphaned(); --left) {
        Guarded(*next++);
    }
}

// Shows the moment `time` of the current loop.
void Show(TweenState& tween, double time) {
    if (tween.apply) {
        const float share = time < tween.duration ? static_cast<float>(time / tween.duration) : 1;
        Guarded([&] { tween.apply(ApplyEase(tween.ease, share)); });
    }
    for (std::size_t i = 0; i < tween.parts.size() && tween.IsPlaying(); ++i) {
        Seek(*tween.parts[i].tween, time - tween.parts[i].at);
    }
}

void RewindParts(TweenState& sequence) {
    for (const auto& part : sequence.parts) {
        part.tween->complete = false;
        part.tween->loop = 0;
        RewindParts(*part.tween);
    }
}

// Moves the tween on to `time` after its start. Any callback may end it on the way.
void Seek(TweenState& tween, double time) {
    time -= tween.delay + tween.loop * tween.duration;
    if (!tween.IsPlaying() || time + kTimeTolerance < 0) return;

    const auto loopIsOver = [&] { return time + kTimeTolerance >= tween.duration; };
    while (loopIsOver() && tween.loop + 1 != tween.loops && tween.duration > 0) {
        Show(tween, tween.duration);
        if (!tween.IsPlaying()) return;
        ++tween.loop;
        time -= tween.duration;
        RewindParts(tween);
    }

    Show(tween, loopIsOver() ? tween.duration : time);
    if (tween.IsPlaying()) CallAll(tween, tween.onUpdate);
    if (tween.IsPlaying() && loopIsOver()) {
        tween.complete = true;
        CallAll(tween, tween.onComplete);
    }
}

void KillMatching(TweenState& tween, const Object* object) {
    if (tween.target.get() == object || tween.owner.get() == object) tween.killed = true;
    for (const auto& part : tween.parts) KillMatching(*part.tween, object);
}

// Handles may outlive the tween, also inside its own callbacks; those must not keep it alive.
void Release(TweenState& tween) {
    for (const auto& part : tween.parts) Release(*part.tween);
    std::exchange(tween, TweenState{.killed = true});  // Emptied before any destructor runs.
}

}  // namespace

std::shared_ptr<TweenState> Tweener::Add(Owner target, float seconds) {
    return tweens_.emplace_back(std::make_shared<TweenState>(TweenState{
        .target = std::move(target),
        .duration = seconds > 0 ? seconds : 0,
        .madeAt = clock_.time(),
        .madeOnFrame = clock_.frameCount(),
    }));
}

void Tweener::Kill(const Object& targetOrOwner) {
    for (const auto& tween : tweens_) KillMatching(*tween, &targetOrOwner);
}

void Tweener::Advance() {
    // By index: callbacks add tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenState& tween = *tweens_[i];
        if (!tween.sequence && tween.madeOnFrame < clock_.frameCount()) {
            Seek(tween, clock_.time() - tween.madeAt);
        }
    }
}

void Tweener::EndAll() {
    for (const auto& tween : tweens_) tween->killed = true;
}

bool Tweener::FreeEnded() {
    const auto leaving =
        Extract(tweens_, [](const auto& tween) { return tween->sequence || !tween->IsPlaying(); });
    for (const auto& tween : leaving) {
        if (!tween->sequence) Release(*tween);  // A part goes with its sequence.
    }
    return !leaving.empty();
}

}  // namespace rt
