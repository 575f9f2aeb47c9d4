/*
 * Passes wind from a breaking neighbour to the obstacle's cover or, without one, on to OnDamageBy.
 */
#include "blocks/BlockObstacle.h"

#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "data/tables/BlockSpec.h"

namespace lark {

void BlockObstacle::OnDamageByWindPress(const Attacker& attacker) {
    if (_blockCover) {
        _blockCover->OnDamageByWindPress(attacker);
        return;
    }
    if (!attacker.IsSpecial() || !IsWindDamageEnable(attacker)) return;
    // Noted before the hit, so IsWindDamageEnable refuses the same attacker's wind from a second
    // neighbour.
    lastAttackedSpecialBlockID = attacker.id;
    OnDamageBy(&attacker);
}

bool BlockObstacle::IsWindDamageEnable(const Attacker& attacker) const {
    return specData->ISWindPressure1 && lastAttackedSpecialBlockID != attacker.id;
}

void BlockObstacle::ForceDestroy() {
    if (_connectedSlot) _connectedSlot->DestroyBlock();
}

}  // namespace lark
