#pragma once

#include "board/pieces/SpecialBlock.h"

namespace lark {

// Stand-in: does not fly and has no template, so none can be made yet.
class BlockBoomerang : public SpecialBlock {
public:
    void SetMatchingCode(std::string_view code) override {
        SpecialBlock::SetMatchingCode(code);
        SetIcon("B_" + _matching_code);
    }
};

}  // namespace lark
