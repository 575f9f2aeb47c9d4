#pragma once

#include "runtime/core/Behaviour.h"
#include "runtime/core/Log.h"

namespace lark {

// Passes on the event that an animation raises at its end.
class AnimationEventCallback : public rt::Behaviour {
public:
    rt::Delegate<> onAnimationFinished;

    virtual void OnAnimationFinished() {
        rt::Log("Animation finished");
        onAnimationFinished();
    }
};

}  // namespace lark
