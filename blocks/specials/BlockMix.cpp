/*
 * Empties the combination's slot, but only while that slot still holds it.
 */
#include "blocks/specials/BlockMix.h"

#include "board/model/TileSlot.h"

namespace lark {

void BlockMix::DestroyFromTile() {
    if (_connectedSlot && _connectedSlot->getBlock() == this) _connectedSlot->DestroyBlock();
}

}  // namespace lark
