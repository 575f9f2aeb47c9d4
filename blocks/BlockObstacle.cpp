#include "blocks/BlockObstacle.h"

#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/SpecialBlock.h"
#include "data/tables/BlockSpec.h"

namespace lark {

void BlockObstacle::OnDamageByWindPress(Block& attacker) {
    if (_blockCover) {
        _blockCover->OnDamageByWindPress(attacker);
        return;
    }
    auto* special = dynamic_cast<SpecialBlock*>(&attacker);
    if (!special || !IsWindDamageEnable(*special)) return;
    lastAttackedSpecialBlockID = special->uniqueID;
    OnDamageBy(special);
}

bool BlockObstacle::IsWindDamageEnable(const SpecialBlock& block) const {
    return specData->ISWindPressure1 && lastAttackedSpecialBlockID != block.uniqueID;
}

void BlockObstacle::ForceDestroy() {
    if (_connectedSlot) _connectedSlot->DestroyBlock();
}

}  // namespace lark
