/*
 * The public calls share one template, Move, and differ only in the TileSlot getter they hand it
 * and the member that keeps the piece found. LayerChange has to come first, since it sets the slot
 * that the others read.
 */
#include "board/setup/LayerChangerIngameObject.h"

#include "board/model/Tile.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"

namespace lark {

template <class Piece>
void LayerChangerIngameObject::Move(Piece* (TileSlot::*get)() const, Piece*& moved,
                                    std::string_view layerName, int order) {
    // Unary * binds before .*, so the getter is called on the slot itself.
    Piece* piece = targetSlot_ ? (*targetSlot_.*get)() : nullptr;
    // An empty result leaves `moved` as it was, so it can still name a piece from an earlier slot.
    if (!piece) return;
    moved = piece;
    piece->ChangeLayer(layerName, order);
}

void LayerChangerIngameObject::LayerChange(TileSlot* target, std::string_view layerName,
                                           int order) {
    if (!target) return;
    targetSlot_ = target;
    ChangeBlockLayer(layerName, order);
}

void LayerChangerIngameObject::ChangeBlockLayer(std::string_view layerName, int order) {
    Move(&TileSlot::getBlock, targetBlock, layerName, order);
}

void LayerChangerIngameObject::ChangeBlockCoverLayer(std::string_view layerName, int order) {
    Move(&TileSlot::GetBlockCover, targetBlockCover, layerName, order);
}

void LayerChangerIngameObject::ChangeTileLayer(std::string_view layerName, int order) {
    Move(&TileSlot::GetConnectedTile, targetTile, layerName, order);
}

void LayerChangerIngameObject::ChangeTileCoverLayer(std::string_view layerName, int order) {
    Move(&TileSlot::GetConnectedTileCover, targetTileCover, layerName, order);
}

}  // namespace lark
