#pragma once

#include <memory>

#include "framework/core/Singleton.h"
#include "runtime/core/Reactive.h"

namespace lark {

// The level's running total, which the score bar follows. It outlives scenes, so each level scene
// starts it again from 0 with no one listening.
class ScoreManager final : public Singleton<ScoreManager> {
public:
    rt::Reactive<int>& totalScore() { return *totalScore_; }

    // Also hands the new total over as the last level's score.
    void AddScore(int points);
    void StartLevel() { totalScore_ = std::make_unique<rt::Reactive<int>>(0); }
    // Lets go of the listeners; the total stays readable.
    void LevelFinish();

private:
    std::unique_ptr<rt::Reactive<int>> totalScore_ = std::make_unique<rt::Reactive<int>>(0);
};

}  // namespace lark
