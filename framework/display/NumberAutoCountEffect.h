#pragma once

#include "runtime/core/Behaviour.h"
#include "runtime/core/Event.h"

namespace rt {
class Text;
}

namespace lark {

// Counts a number up or down in a text.
class NumberAutoCountEffect final : public rt::Behaviour {
public:
    rt::Ref<rt::Text> targetText;
    rt::Delegate<> AllComplete;

    void Play(int startNum, int endNum, float durationSec, rt::Delegate<> OnComplete = {});

    // Skip shows the number set here, not the one Play was counting to.
    void SetEndNum(int endNum) { endNum_ = endNum; }
    void Skip();

private:
    int endNum_ = 0;
};

}  // namespace lark
