#pragma once

#include "runtime/core/Behaviour.h"

namespace lark::Ingame {

// Stand-in: an in-level tutorial without steps or a view. The level scene has none.
class TutorialManager final : public rt::Behaviour {
public:
    static TutorialManager* Instance() { return instance_; }

    bool isWaitWhileDrop = false;  // The next step waits for the board to settle.

    void CompleteCurrentTutorial(bool waitWhileDrop) { isWaitWhileDrop = waitWhileDrop; }

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<TutorialManager> instance_;
};

}  // namespace lark::Ingame
