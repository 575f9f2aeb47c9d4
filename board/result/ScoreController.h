#pragma once

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"

namespace lark {

// Stand-in: adds up the points of a level, but knows no stars and shows nothing itself.
class ScoreController final : public rt::Behaviour, public IController {
public:
    static ScoreController* Instance() { return instance_; }

    int Score() const { return currentScore_; }

    // Multiplied by the running turn's combo count.
    void AddComboScore(int points);
    void AddEachScore(int points);

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<ScoreController> instance_;

    int currentScore_ = 0;
};

}  // namespace lark
