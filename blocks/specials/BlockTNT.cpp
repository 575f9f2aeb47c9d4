/*
 * Runs the two blasts of a TNT and the wait between them. Attack sets off the first blast,
 * registers the TNT with the DropController and leaves it in the SUPER state; BoomDigging later
 * sets off the second and gives the block up. diggingState_ tells whether a second blast is still
 * owed, while currentState decides whether the TNT can be matched, hit or fired. Both blasts go
 * through AttackTargetSlots, which locks the slots at once and hits them after a delay.
 */
#include "blocks/specials/BlockTNT.h"

#include <utility>

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"

namespace lark {

bool BlockTNT::IsMatchingBlock() const {
    // A TNT waiting for its second blast keeps its colour but must not take part in matches.
    return currentState != BLOCK_STATE::SUPER && SpecialBlock::IsMatchingBlock();
}

void BlockTNT::SetMatchingCode(std::string_view code) {
    SpecialBlock::SetMatchingCode(code);
    SetIcon(std::string(GameDefine::TNT) + "_" + _matching_code);
}

void BlockTNT::OnMatching(bool /*useEffect*/) {
    if (!CheckBlockCoverOnMatching()) Run();
}

void BlockTNT::OnDamageBy(const Attacker* attacker) {
    if (CheckBlockCoverOnDamage(attacker) || currentState == BLOCK_STATE::SUPER) return;
    SpecialBlock::OnDamageBy(attacker);
    Run();
}

void BlockTNT::OnAttackFromWild() {
    // Attack accepts only IDLE, so a waiting TNT has to be put back to it before it can fire
    // again.
    currentState = BLOCK_STATE::IDLE;
    ChangeDropState(BLOCK_DROP_STATE::IDLE);
    Run();
}

void BlockTNT::Run() {
    if (_connectedSlot) Attack(_connectedSlot->col(), _connectedSlot->row());
}

void BlockTNT::Attack(int fromCol, int fromRow) {
    if (!RunEnableState()) return;
    diggingState_ = TNT_DIGGING_STATE::DIGGING;
    currentState = BLOCK_STATE::ON_ATTACK;
    PlayBoomEffect({fromCol, fromRow}, true);
    PlayDiggingEffect();
    AttackTargetSlots({fromCol, fromRow}, kFirstBlastDelay);
    DropController::Instance()->AddDiggingTNT(this);
    // Ends the firing and starts the wait: from here OnDamageBy ignores hits and Attack refuses to
    // run.
    currentState = BLOCK_STATE::SUPER;
    rt::Audio::Current().Play(DefineValues::SFX_TNT);
}

void BlockTNT::OnCreateAttack() {
    rt::Audio::Current().Play(DefineValues::SFX_TNT);
    PlayBoomEffect({col, row}, false);
    AttackTargetSlots({col, row}, kSecondBlastDelay);
}

void BlockTNT::BoomDigging() {
    if (diggingState_ != TNT_DIGGING_STATE::DIGGING) return;
    // Cleared before the block is given up, so that a second call does nothing and OnReturnToPool
    // does not take the TNT off the DropController's list.
    diggingState_ = TNT_DIGGING_STATE::IDLE;
    // Uses the current col and row, not the cell of the first blast, since the TNT may have fallen
    // in between.
    PlayBoomEffect({col, row}, false);
    AttackTargetSlots({col, row}, kSecondBlastDelay);
    ReturnDiggingEffect();
    if (_connectedSlot) {
        _connectedSlot->DestroyBlock();
    } else {
        BlockFactory::Instance()->ReturnBlock(*this);
    }
    rt::Audio::Current().Play(DefineValues::SFX_TNT_SECOND);
}

void BlockTNT::ForceBoomWhenSuper() {
    // Needed here because BoomDigging clears the digging state, after which OnReturnToPool no
    // longer removes the TNT from the list.
    DropController::Instance()->RemoveDiggingTNT(this);
    BoomDigging();
}

// A single blast with the short delay: the TNT never starts digging and is given up at once. One
// that has already fired is left alone.
void BlockTNT::ForceOneStepBoomAndDestory() {
    if (currentState != BLOCK_STATE::IDLE) return;
    currentState = BLOCK_STATE::ON_ATTACK;
    PlayBoomEffect({col, row}, false);
    ChangeDropState(BLOCK_DROP_STATE::IDLE);
    AttackTargetSlots({col, row}, kSecondBlastDelay);
    if (_connectedSlot) {
        _connectedSlot->DestroyBlock();
    } else {
        BlockFactory::Instance()->ReturnBlock(*this);
    }
}

void BlockTNT::OnReturnToPool() {
    if (diggingState_ == TNT_DIGGING_STATE::DIGGING) {
        // Without this the DropController would keep a TNT that is already in the pool and could
        // set it off there.
        DropController::Instance()->RemoveDiggingTNT(this);
        diggingState_ = TNT_DIGGING_STATE::IDLE;
    }
    ReturnDiggingEffect();
    SpecialBlock::OnReturnToPool();
    // A waiting TNT comes back as SUPER and could not be fired in its next use.
    currentState = BLOCK_STATE::IDLE;
    RemoveUfoReadyEffect();
}

void BlockTNT::PlayBoomEffect(Coordi at, bool first) {
    TileSlot* slot = MapDataManager::Instance()->getTileSlot(at.col, at.row);
    if (!slot) return;
    // After the first blast the digging effect stands in for the icon.
    if (first) HideIcon();
    // Held until the effect ends; the return above keeps a missing slot from leaving a lock
    // behind.
    DropController::Instance()->AddDropLockObject(this);
    const std::string trigger = (first ? "Block_TActionA1_" : "Block_TActionA2_") + _matching_code;
    EffectFactory::Instance()->PlayEffect(
        "FX_Block_TActionA", trigger, slot->gameObject(), {},
        [this] { DropController::Instance()->RemoveDropLockObject(this); });
}

// Rides on the TNT until the second blast.
void BlockTNT::PlayDiggingEffect() {
    ReturnDiggingEffect();  // From an earlier first blast, when a UFO's line fires it again.
    diggingEffect_ = EffectFactory::Instance()->PlaceEffect("FX_Block_TActionB", gameObject());
    auto* player = diggingEffect_ ? diggingEffect_->Get<Effector>() : nullptr;
    if (!player) return;
    player->AddOnCompleteListener([player, trigger = "Block_TActionB2_" + _matching_code] {
        // Removed before the second animation starts, or its end would start it over again.
        player->RemoveListener();
        player->Play(trigger);
    });
    player->Play("Block_TActionB1_" + _matching_code);
}

void BlockTNT::ReturnDiggingEffect() {
    // The member is emptied first, so calling this twice returns the effect only once.
    rt::GameObject* effect = std::exchange(diggingEffect_, nullptr).get();
    if (!effect) return;
    // A listener left on a pooled effect would play this TNT's trigger in its next use.
    if (auto* player = effect->Get<Effector>()) player->RemoveListener();
    EffectFactory::Instance()->ReturnEffect(effect);
}

// The centre is locked but never hit, and the eight are looked up again when the hits land.
void BlockTNT::AttackTargetSlots(Coordi centre, float delay) {
    const MapDataManager& map = *MapDataManager::Instance();
    TileSlot* slot = map.getTileSlot(centre.col, centre.row);
    if (!slot) return;
    slot->LockByTime(GameDefine::TNT_LOCK_TIME);
    for (TileSlot* around : map.getAround8TileSlot(*slot))
        around->LockByTime(GameDefine::TNT_LOCK_TIME);
    Attacker attacker = AsAttacker();
    attacker.origin = centre;
    // Holds the slot and a copy of the attacker instead of the TNT, which after the second blast
    // is given up before the 0.2 s are over. The blast stays with that slot even if the TNT falls
    // meanwhile.
    rt::After(this, delay, [slot, attacker = std::move(attacker)] {
        const MapDataManager& board = *MapDataManager::Instance();
        // Read when the hits land, so a splash tile that reached the centre during the delay
        // counts too.
        const bool splash = board.IsSplashTile(slot);
        for (TileSlot* around : board.getAround8TileSlot(*slot)) {
            if (splash) around->AddSplashTile();
            around->OnDamageBy(&attacker);
        }
    });
}

}  // namespace lark
