#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"

namespace lark {

class Block;
class TileSlot;

// The MIX_BLOCK_MAKE step: replaces two swapped blocks by their combination, runs it and starts
// DROP. Its parameters are two Block*: the selected block, which the player moved, and the sub
// block. The combination takes the selected block's slot.
class MixBlockSpawner final : public rt::Behaviour, public IController, public IFlowController {
public:
    LOGIC_SEQUENCE logicSequence() const override { return LOGIC_SEQUENCE::MIX_BLOCK_MAKE; }
    void execute(const ObserverData& data) override;

    // Two ways to show a merge. No combination uses them yet.

    // Plays the trigger `triggerName` + direction name of an effect that shows both blocks.
    void PlayMergeEffect(const Block& selected, const Block& sub, TileSlot& targetSlot,
                         std::string_view effectName, std::string_view triggerName,
                         float startDelay, std::function<void()> onComplete);
    // The sub block swings back and then moves onto the selected one.
    void MergeToSpecialBlock(const Block& selected, Block& sub, std::function<void()> onComplete);
    // "L", "R", "U" or "D": where the selected block lies, seen from the sub block.
    static std::string GetDirectionName(const Block& selected, const Block& sub);
};

}  // namespace lark
