#pragma once

#include "board/flow/IController.h"
#include "framework/events/EventDispatcher.h"
#include "runtime/core/Static.h"

namespace lark {

class HintController;

// The TURNCOMPLETE step: gives the board back to the player.
class TurnCompleteController final : public EventDispatcher,
                                     public IController,
                                     public IFlowController {
public:
    static constexpr char TURN_COMPLETE_EVENT[] = "TuncComplete";

    // True while the board is idle and the player may act.
    static inline bool& IS_TURN_COMPLETE = rt::Static<bool>(false);
    // How many flamingos may still be made this turn.
    static inline int& LEFT_FLAMINGO_COUNT = rt::Static<int>(0);

    HintController* hintController = nullptr;  // Set by the scene.

    void LevelStart() override;
    void LevelFinish() override;
    LOGIC_SEQUENCE logicSequence() const override { return LOGIC_SEQUENCE::TURNCOMPLETE; }
    void execute(const ObserverData& data) override;

    void CheckBringDownObjectCount();

private:
    int bringDownMaxCount_ = 0;
};

}  // namespace lark
