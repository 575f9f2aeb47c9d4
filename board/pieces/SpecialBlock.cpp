/*
 * Gives the special blocks their shared life on the board: a new id at each exit from the pool,
 * the way they take a slot, and the effects around them. The slot is looked up by col and row, so
 * these must be set before a block is placed. Placing and the place-ready display each add a drop
 * lock, which is removed when the place effect completes or when a flamingo sets the block off.
 */
#include "board/pieces/SpecialBlock.h"

#include "blocks/BlockFlamingo.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/BlockRef.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Static.h"
#include "runtime/render/SpriteRenderer.h"

namespace lark {
namespace {

// Counts up from 1, which leaves 0 for a block that has never been shown.
SpecialBlockId NextUniqueId() {
    static auto& last = rt::Static<SpecialBlockId>(0);
    return ++last;
}

// Throws instead of returning null, so callers use the player unchecked.
Effector& PlaceEffector(std::string_view name, rt::GameObject& parent) {
    rt::GameObject* effect = EffectFactory::Instance()->PlaceEffect(name, parent);
    Effector* player = effect ? effect->Get<Effector>() : nullptr;
    if (!player) throw rt::Error(rt::Format("The effect {0} cannot be played", name));
    return *player;
}

}  // namespace

void SpecialBlock::SetData(const BlockSpec& kind) {
    Block::SetData(kind);
    _icon = gameObject().Get<rt::SpriteRenderer>();
}

void SpecialBlock::ShowFromPool() {
    Block::ShowFromPool();
    // AttackerOfKind copies this id into each hit, so a reused object's hits differ from those of
    // its earlier appearance.
    uniqueID = NextUniqueId();
}

void SpecialBlock::OnDamageByItem(HardItemController*) {
    if (_connectedSlot && currentState == BLOCK_STATE::IDLE && _blockCover) {
        // The block itself takes no damage here; it passes the hit on to its cover. The attacker
        // lives on this stack frame, so the pointer is good only during the call.
        const Attacker self = AsAttacker();
        _blockCover->OnDamageBy(&self);
    }
}

void SpecialBlock::OnDamageBy(const Attacker* attacker) {
    // Other hits change nothing, and a null attacker is accepted.
    if (attacker && attacker->IsBoomerang()) SetWasBooTargeted(false);
}

void SpecialBlock::OnDestroyBySpecialBlock() {
    if (_connectedSlot) BlockFactory::Instance()->ReturnBlock(*this);
}

TileSlot* SpecialBlock::GetCurrentConnectedSlot() const {
    return MapDataManager::Instance()->getTileSlot(col, row);
}

void SpecialBlock::PlayPlaceEffect() {
    TileSlot* slot = GetCurrentConnectedSlot();
    if (!slot)
        throw rt::Error(rt::Format("There is no slot {0}_{1} to place a block in", col, row));
    // The cell is taken before the effect starts, so it is not free while the effect plays.
    slot->AddBlock(*this);

    Effector& player = PlaceEffector("FX_Blcok_Special", slot->gameObject());
    // The turn must not end before the check below, which may start a cascade.
    DropController::Instance()->AddDropLockObject(&player);
    // The block is held by a BlockRef because it may return to the pool before the effect ends.
    // The effect, the lock and the slot check are dealt with either way.
    player.AddOnCompleteListener([placed = BlockRef(*this), slot, &player] {
        if (Block* block = placed.get()) {  // Unless it has been fired meanwhile.
            block->gameObject().SetActive(true);
            block->ShowIcon();
        }
        // The listener goes before the effect is handed back, or the next use of that effect could
        // call it again.
        player.RemoveListener();
        EffectFactory::Instance()->ReturnEffect(&player.gameObject());
        DropController::Instance()->RemoveDropLockObject(&player);
        slot->ComboCheck();
    });
    // Played last, with lock and listener in place, so that even an effect that completes at once
    // is handled.
    player.Play();
}

void SpecialBlock::PlayPlaceReadyEffect(std::string_view kind) {
    TileSlot* slot = GetCurrentConnectedSlot();
    if (!slot) return;
    DropController::Instance()->AddDropLockObject(this);
    const std::string name(kind);
    placeEffect_ = EffectFactory::Instance()->PlaceEffect("FX_Block_" + name, slot->gameObject());
    // For kind "R" and colour "b3" the effect is "FX_Block_R" and it plays "Block_R_b3a". Without
    // an effect the lock is still held.
    if (placeEffect_)
        placeEffect_->Get<Effector>()->Play("Block_" + name + "_" + _matching_code + "a");
}

bool SpecialBlock::FireIfAFlamingoTookTheCell() {
    if (!dynamic_cast<BlockFlamingo*>(TileSlot::GetBlockFromTile(GetCurrentConnectedSlot()))) {
        return false;
    }
    // Lock and effect are let go before Run, since firing may end the block's stay on the board.
    // Until a flamingo is there, both stay as they are.
    DropController::Instance()->RemoveDropLockObject(this);
    EffectFactory::Instance()->ReturnEffect(std::exchange(placeEffect_, nullptr));
    Run(col, row);
    return true;
}

void SpecialBlock::AddUFOReadyEffect() {
    Effector& player = PlaceEffector("FX_Block", gameObject());
    player.Play("BlockReady");
    if (rt::GameObject* picture = player.gameObject().FindChild("Block")) {
        if (auto* renderer = picture->Get<rt::SpriteRenderer>()) renderer->SetEnabled(false);
    }
    _ufoReadyEffect = &player.gameObject();
}

void SpecialBlock::RemoveUfoReadyEffect() {
    if (!_ufoReadyEffect) return;
    // Clearing the field along with the return makes a second call do nothing.
    EffectFactory::Instance()->ReturnEffect(std::exchange(_ufoReadyEffect, nullptr));
}

}  // namespace lark
