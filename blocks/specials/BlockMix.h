#pragma once

#include "board/pieces/SpecialBlock.h"

namespace lark {

// The base of every combination of two special blocks. The two go back to the pool as soon as the
// combination has been run, so a combination copies what it needs of them in Run. Blasts, rays and
// items do not set a combination off.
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

    // Leaves its slot for the pool, if it is in one.
    void DestroyFromTile();

protected:
    Block* selectedBlock_ = nullptr;
    Block* subBlock_ = nullptr;
    TileSlot* selectedSlot_ = nullptr;
    TileSlot* subSlot_ = nullptr;
};

}  // namespace lark
