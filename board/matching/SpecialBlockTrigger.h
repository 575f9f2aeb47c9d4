#pragma once

#include <string_view>
#include <vector>

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"

namespace lark {

class TileSlot;

// The SPECIAL_BLOCK step, which no other step leads to: it selects the slot in its parameter.
class SpecialBlockTrigger final : public rt::Behaviour, public IController, public IFlowController {
public:
    LOGIC_SEQUENCE logicSequence() const override { return LOGIC_SEQUENCE::SPECIAL_BLOCK; }
    void execute(const ObserverData& data) override;

    // If the special blocks connected to the selected slot could combine, draws them together there
    // and removes them. It makes no combination block.
    bool MakeMixBlock(TileSlot* /*ignored*/ = nullptr);

private:
    void CollectTheSpecialSlots(TileSlot& slot);
    // Empty when the collected blocks make none.
    std::string_view CombinationCode() const;
    void MergeMoveSpecialBlocks();

    TileSlot* selectSlot_ = nullptr;
    std::vector<TileSlot*> collectSpSlots_;
    std::vector<TileSlot*> checkedSlots_;
};

}  // namespace lark
