/*
 * Announces a clip's start at once and its end through a single timer, which the next clip takes
 * over.
 */
#include "runtime/render/Animator.h"

#include <algorithm>

#include "runtime/render/WarnOnce.h"

namespace rt {

const AnimationClip* Animator::FindClip(std::string_view name) const {
    const auto found = std::ranges::find(clips, name, &AnimationClip::name);
    return found == clips.end() ? nullptr : &*found;
}

void Animator::SetTrigger(std::string_view trigger) {
    lastTrigger_ = trigger;
    const auto found = std::ranges::find(clips, trigger, &AnimationClip::trigger);
    // A clip's trigger wins over another clip's name.
    const AnimationClip* clip = found == clips.end() ? FindClip(trigger) : &*found;
    if (!clip) return WarnOnce("animation trigger", trigger);

    endTimer_.Cancel();
    if (!onClipEnd.Empty()) {
        // Keeps a copy of the clip, because `clips` may change before the timer fires.
        endTimer_ = After(this, clip->length, [this, ended = *clip] { onClipEnd.Invoke(ended); });
    }
    onClipStart.Invoke(*clip);
}

}  // namespace rt
