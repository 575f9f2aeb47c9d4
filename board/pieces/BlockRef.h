#pragma once

#include "board/pieces/Block.h"

namespace lark {

// Names a block for as long as it stays out of the pool. Once it has gone back the reference reads
// as null, also when the same object has come out again as another piece.
class BlockRef {
public:
    BlockRef() = default;
    explicit BlockRef(Block& block) : block_(&block), timesReturned_(block.timesReturned()) {}

    Block* get() const {
        return block_ && block_->timesReturned() == timesReturned_ ? block_ : nullptr;
    }

private:
    Block* block_ = nullptr;
    unsigned timesReturned_ = 0;
};

}  // namespace lark
