#pragma once

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Reactive.h"

namespace lark {

// The score of one attempt and the stars it has earned by the level's three thresholds. The score
// bar of the HUD shows it; the history keeps Score and StarPoint of a win.
class ScoreController final : public rt::Behaviour, public IController {
public:
    static ScoreController* Instance() { return instance_; }

    int Score() const { return currentScore_; }
    // 0 to 3; it only rises.
    int StarPoint() const { return starPoint_.Get(); }

    void LevelStart() override;

    // Multiplied by the running turn's combo count.
    void AddComboScore(int points);
    // Every point of the level passes here, and on to ScoreManager and the level's state.
    void AddEachScore(int points);

private:
    void Awake() override { instance_ = this; }
    void SetScore(int score);

    static inline rt::Ref<ScoreController> instance_;

    int currentScore_ = 0;
    rt::Reactive<int> starPoint_{0};
};

}  // namespace lark
