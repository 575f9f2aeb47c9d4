// How matches and hits reach what lies in a slot: the tile cover first, then the block, which hands
// them on to its own cover.

#include "blocks/ObstacleInterfaces.h"
#include "blocks/specials/BlockUFO.h"
#include "blocks/tiles/HideTiles.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileFactory.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/SpecialBlock.h"

namespace lark {
namespace {

bool TakesSplash(const Block& block) {
    return !block.GetBlockCover() &&
           (block.IsMatchingBlock() || dynamic_cast<const BlockUFO*>(&block));
}

// A special's hits carry the identity of its appearance, so one that still stands in a slot it
// hits is spared, and a piece that has taken the pooled object's place since is not.
bool IsSameShot(const Block& block, const Attacker* attacker) {
    if (!attacker || !attacker->IsSpecial()) return false;
    const auto* special = dynamic_cast<const SpecialBlock*>(&block);
    return special && special->uniqueID == attacker->id;
}

}  // namespace

void TileSlot::OnMatching(bool UseEffect) {
    AttackTileModeIce();
    if (_connectedBlock) _connectedBlock->OnMatching(UseEffect);
}

void TileSlot::OnMatchingAround() {
    auto* target = dynamic_cast<IMatchingAroundObs*>(GetBlockCover());
    if (!target) target = dynamic_cast<IMatchingAroundObs*>(_connectedBlock);
    if (target) target->OnMatchingAround();
}

void TileSlot::OnDamageBy(const Attacker* attacker) {
    AttackTileModeIce();
    if (_connectedBlock && !IsSameShot(*_connectedBlock, attacker)) {
        _connectedBlock->OnDamageBy(attacker);
    }
    if (attacker && attacker->IsBoomerang()) {
        rt::OnNextFrame(this, [this] { isAlreadyBoomerangTarget = false; });
    }
}

void TileSlot::OnDamageBy(Tile&) {
    if (_connectedBlock) _connectedBlock->OnDamageBy(nullptr);
}

void TileSlot::OnDamgeByItem(HardItemController* itemController) {
    AttackTileModeIce();
    if (_connectedBlock && !IsSleep()) _connectedBlock->OnDamageByItem(itemController);
}

void TileSlot::AttackTileModeIce() {
    if (!_connectedTileCover) return;
    if (IsEmpty() || (!GetBlockCover() && _connectedBlock->IsMatchingBlock())) {
        _connectedTileCover->OnDamage(nullptr);
    }
}

void TileSlot::BreakTileModeIce() {
    if (!dynamic_cast<TileHideCover*>(_connectedTile)) AttackTileModeIce();
}

void TileSlot::AddSplashTile() {
    if (!IsPlayable() || IsSplashTile()) return;
    if (_connectedBlock && !TakesSplash(*_connectedBlock)) return;
    AddTile(TileFactory::Instance()->GetTileByName(GameDefine::TILE_SPLASH_CODE));
    IngameDataStorage::Instance()->CollectGoal(GameDefine::TILE_SPLASH_CODE, true);
}

void TileSlot::ChangeBlockByWild(const Attacker& wild, Block& changeBlock) {
    // Any other cover goes back to the pool with the old block.
    BlockCover* cover = GetBlockCover();
    const bool keepsCover = cover && cover->IsMatchingBlock();
    if (keepsCover) _connectedBlock->DisconnectBlockCover();

    ChangeBlock(changeBlock);

    if (keepsCover) {
        AddBlockCover(*cover);
        OnDamageBy(&wild);
    }
}

}  // namespace lark
