#pragma once

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"

namespace lark {

// Stand-in: knows whether the player is left to think, but counts nothing down and shows no hint.
class HintController final : public rt::Behaviour, public IController {
public:
    void LevelStart() override { StartTimer(); }
    void LevelFinish() override { StopTimer(); }

    void StartTimer() { isRunning_ = true; }
    void StopTimer() { isRunning_ = false; }
    bool isRunning() const { return isRunning_; }

private:
    bool isRunning_ = false;
};

}  // namespace lark
