#pragma once

#include <vector>

#include "board/flow/IController.h"
#include "framework/events/EventDispatcher.h"

namespace lark {

class TileSlot;

// The SHUFFLE step: makes sure that the player has a move. A board without one is dealt out anew,
// up to three times, before the level is given up. Sends COMPLETE when it hands over.
class ShuffleChecker final : public EventDispatcher, public IController, public IFlowController {
public:
    LOGIC_SEQUENCE logicSequence() const override { return LOGIC_SEQUENCE::SHUFFLE; }
    void execute(const ObserverData& data) override;

    // One search, then the hand-over, a reshuffle or the end of the level.
    void CheckHost();
    // The same, but a board with a move hands nothing over.
    void JustShuffleChec_kNotNextLogic();
    // Counts one more board without a move. True when that is one too many.
    bool CheckShuffleContinousCountOver();

    // Either slot may be null.
    static bool IsSwapEnable(const TileSlot* a, const TileSlot* b);
    static bool HasMove();

private:
    void HandOver();
    void ShuffleOrGiveUp();
    void Shuffle();
    void OnShuffled(const std::vector<TileSlot*>& slots);

    int currentShuffleContinueCount_ = 0;
};

}  // namespace lark
