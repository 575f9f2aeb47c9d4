#pragma once

#include "board/pieces/SpecialBlock.h"

namespace lark {

// The base of every combination of two special blocks. The two go back to the pool as soon as the
// combination has been run.
class BlockMix : public SpecialBlock {
public:
    bool hasSplash = false;  // Either of the two slots had a splash tile.

    void SetMixTargetBlocks(Block& selected, Block& sub) {
        selectedBlock_ = &selected;
        subBlock_ = &sub;
    }
    void SetMixTargetSlots(TileSlot& selected, TileSlot& sub) {
        selectedSlot_ = &selected;
        subSlot_ = &sub;
    }

protected:
    Block* selectedBlock_ = nullptr;
    Block* subBlock_ = nullptr;
    TileSlot* selectedSlot_ = nullptr;
    TileSlot* subSlot_ = nullptr;
};

// Stand-in: keeps its direction, but does not fly and has no template.
class BlockRocketBoomerang : public BlockMix {
public:
    // Of the rocket that it fires where it lands.
    void SetDirection(BLOCK_ROCKET_DIRECTION direction) { direction_ = direction; }

protected:
    BLOCK_ROCKET_DIRECTION direction_ = BLOCK_ROCKET_DIRECTION::COL;
};

// Stand-in: the base of the UFO's combinations with a rocket, a TNT or a boomerang, none of which
// exists yet.
class BlockUFOMix : public BlockMix {
public:
    // The block that was swapped with the UFO, and its slot.
    void SetFeeds(Block& feedBlock, TileSlot& feedSlot) {
        feedBlock_ = &feedBlock;
        feedSlot_ = &feedSlot;
    }

protected:
    Block* feedBlock_ = nullptr;
    TileSlot* feedSlot_ = nullptr;
};

}  // namespace lark
