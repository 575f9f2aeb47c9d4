#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Event.h"
#include "runtime/time/Timer.h"

namespace rt {

struct AnimationClip {
    std::string name;
    float length = 0;     // Seconds of game time.
    std::string trigger;  // What starts it, besides its name.
};

// Stand-in: keeps the clips' timing but moves nothing itself. Whoever wants some motion listens to
// the two events.
class Animator final : public Behaviour {
public:
    std::vector<AnimationClip> clips;
    Event<const AnimationClip&> onClipStart;
    // Not for a clip that was replaced, disabled or deactivated first. Listen before it starts.
    Event<const AnimationClip&> onClipEnd;

    // The first clip of that name, or null.
    const AnimationClip* FindClip(std::string_view name) const;

    // Starts the trigger's clip in place of the one playing. Without one it only logs a warning.
    void SetTrigger(std::string_view trigger);
    const std::string& lastTrigger() const { return lastTrigger_; }

private:
    void OnDisable() override { endTimer_.Cancel(); }

    std::string lastTrigger_;
    TaskHandle endTimer_;
};

}  // namespace rt
