#pragma once

#include <string_view>

#include "runtime/core/Behaviour.h"

namespace lark {

class Block;
class BlockCover;
class Tile;
class TileSlot;

// Moves what lies in one slot to another sorting layer, and remembers what it moved.
class LayerChangerIngameObject final : public rt::Behaviour {
public:
    Block* targetBlock = nullptr;
    BlockCover* targetBlockCover = nullptr;
    Tile* targetTile = nullptr;
    Tile* targetTileCover = nullptr;

    // Chooses the slot and moves its block. Null does nothing.
    void LayerChange(TileSlot* target, std::string_view layerName, int order);

    // For the chosen slot; each does nothing where there is nothing to move.
    void ChangeBlockLayer(std::string_view layerName, int order);
    void ChangeBlockCoverLayer(std::string_view layerName, int order);
    void ChangeTileLayer(std::string_view layerName, int order);
    void ChangeTileCoverLayer(std::string_view layerName, int order);

private:
    template <class Piece>
    void Move(Piece* (TileSlot::*get)() const, Piece*& moved, std::string_view layerName,
              int order);

    rt::Ref<TileSlot> targetSlot_;
};

}  // namespace lark
