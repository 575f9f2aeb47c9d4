#pragma once

#include "blocks/BlockObstacle.h"

namespace lark {

// An obstacle that lies on another block. It has no slot: everything reaches it through its block.
class BlockCover : public BlockObstacle {
public:
    // The pool put it back among the blocks; it has to draw in front of them.
    void ShowFromPool() override {
        BlockObstacle::ShowFromPool();
        ChangePrevLayer();
    }

    // Still the last block it lay on after the cover has gone back to the pool.
    Block* GetConnectedBlock() const { return _connectedBlock; }
    void ConnectedParentBlock(Block& block) { _connectedBlock = &block; }

protected:
    Block* _connectedBlock = nullptr;
};

}  // namespace lark
