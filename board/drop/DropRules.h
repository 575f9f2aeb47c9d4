#pragma once

#include <algorithm>
#include <cmath>

#include "blocks/tiles/FloorTiles.h"
#include "board/model/IngameConfig.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"

// What the two movers of falling blocks agree on.
namespace lark::drop {

constexpr int ColumnStep(BLOCK_DROP_DIRECTION direction) {
    if (direction == BLOCK_DROP_DIRECTION::UNDER) return 0;
    return direction == BLOCK_DROP_DIRECTION::LEFT ? -1 : 1;
}

inline TileSlot* SlotAt(int col, int row) {
    return MapDataManager::Instance()->getTileSlot(col, row);
}

// The cell that a picture at this board position is in.
inline Coordi CellOf(rt::Vec2 position) {
    return {static_cast<int>(std::floor(position.x / GameDefine::TILE_COL_INTERVAL)),
            static_cast<int>(std::floor(position.y / GameDefine::TILE_ROW_INTERVAL))};
}

// Nothing will ever come down through a hole, or past a block that cannot fall.
inline bool ClosesColumn(const TileSlot& slot) {
    const Block* block = slot.getBlock();
    return slot.IsHole() || (block && !block->IsDropEnableBlock());
}

inline bool IsWater(const TileSlot& slot) {
    return dynamic_cast<const TileWater*>(slot.GetConnectedTile()) != nullptr;
}

// The speed after one more fixed step. A slide never gets as fast as a fall.
inline float Accelerated(float velocity, BLOCK_DROP_DIRECTION direction) {
    constexpr float kSlideSpeedShare = 0.7f;
    const IngameConfig& config = *IngameConfig::Instance();
    const float share = direction == BLOCK_DROP_DIRECTION::UNDER ? 1 : kSlideSpeedShare;
    return std::min(velocity + config.Drop_ACC, share * config.DROP_MAX_SPEED);
}

}  // namespace lark::drop
