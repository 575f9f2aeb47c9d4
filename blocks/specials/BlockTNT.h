#pragma once

#include "board/flow/DropController.h"
#include "board/pieces/SpecialBlock.h"

namespace lark {

// Stand-in: has no blasts and no template, so none can be made yet.
class BlockTNT : public SpecialBlock, public IDiggingBlock {
public:
    void SetMatchingCode(std::string_view code) override {
        SpecialBlock::SetMatchingCode(code);
        SetIcon("T_" + _matching_code);
    }

    // The second blast, which frees the slot.
    void BoomDigging() override { OnDestroyBySpecialBlock(); }
    // Sets the second blast off without waiting for the board to settle.
    void ForceBoomWhenSuper() {
        DropController::Instance()->RemoveDiggingTNT(this);
        BoomDigging();
    }
};

}  // namespace lark
