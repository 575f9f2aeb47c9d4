#pragma once

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"

namespace lark {

class Block;
class TileSlot;

// The MATCHING step: what a swap has made. Its parameter is a SlotList of the slot the player
// touched and the slot that block was moved to, with the blocks already exchanged.
class MatchingController final : public rt::Behaviour, public IController, public IFlowController {
public:
    // A SignalManager<SlotList> signal with the same two slots: the swap made nothing.
    static constexpr char MATCHING_FAIL[] = "matching_fail";

    LOGIC_SEQUENCE logicSequence() const override { return LOGIC_SEQUENCE::MATCHING; }
    void execute(const ObserverData& data) override;

    // Two special blocks, or a UFO and a block that can match; neither may be covered.
    static bool IsMixBlockEnable(const Block* selected, const Block* sub);

    static void CheckTutorialWaitingDrop();

private:
    static bool CheckMixBlock(const TileSlot& first, const TileSlot& second);
    static bool Check(TileSlot& slot);
    static void CheckBringDownBlockOnArrive(const TileSlot& first, const TileSlot& second);
};

}  // namespace lark
