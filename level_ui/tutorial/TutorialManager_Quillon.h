#pragma once

#include <functional>

#include "board/input/TutorialInput.h"
#include "framework/core/OrmsbyBehaviour.h"

namespace lark {

// The gate that a level asks once its first turn has ended. After the level-start match scan it
// holds a level in its tutorial when the game information has rows for the level and the player
// has never cleared it: the board's input goes to TUTORIAL while the steps run and back to DEFAULT
// at their end, unless the level is over by then. With it on the level's manager comes the step
// runner, Ingame::TutorialManager.
class TutorialManager_Quillon final : public OrmsbyBehaviour, public ITutorialGate {
public:
    static TutorialManager_Quillon* Instance() { return instance_; }

    void CheckTutorial(const std::function<void()>& onClose) override;
    // Whether the level has rows and no clear in the player's history.
    static bool IsTutorialLevel(int gid);

private:
    void Awake() override;

    void StartSteps();
    void OnTurnComplete(std::string_view type);

    static inline rt::Ref<TutorialManager_Quillon> instance_;
};

}  // namespace lark
