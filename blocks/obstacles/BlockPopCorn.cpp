/*
 * Wears a popcorn down one hit point at a time and turns the last one into a delayed blast on the
 * slots around it. Matches, hits and items look at the cover first and then meet in Damage(),
 * which either redraws the piece or bursts it, sends off its goal piece and empties the slot. The
 * blast and the goal flight are set up from the piece itself, so both come before the slot is
 * emptied.
 */
#include "blocks/obstacles/BlockPopCorn.h"

#include "blocks/effects/EffectFactory.h"
#include "blocks/obstacles/ObstacleRules.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/BlockRef.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"

namespace lark {
namespace {

constexpr std::string_view kGoalPiece = "opo1";

}  // namespace

void BlockPopCorn::ShowFromPool() {
    hp_ = 1;
    WithHitPoints::ShowFromPool();
}

void BlockPopCorn::SetIcon(std::string_view /*spriteName*/) {
    WithHitPoints::SetIcon(obstacle::IconName(*this, hp_));
}

// A bubble or a rope shields the popcorn here and is left as it is, while a hit through
// OnDamageBy() pops the bubble.
void BlockPopCorn::OnMatchingAround() {
    if (!dynamic_cast<IMatchingDirectObs*>(_blockCover)) Damage();
}

void BlockPopCorn::OnDamageBy(const Attacker* /*attacker*/) {
    if (!CheckBlockCoverOnMatching()) Damage();
}

void BlockPopCorn::OnDamageByItem(HardItemController* /*controller*/) {
    OnDamageBy(nullptr);
}

// Not a plain question: asking makes a pane or a bubble take the hit, so ask once per hit.
bool BlockPopCorn::CheckBlockCoverOnMatching() {
    return obstacle::CoverSparesPopcorn(*this);
}

void BlockPopCorn::Damage() {
    TileSlot* slot = _connectedSlot;
    if (hp_ <= 0 || !slot) return;

    // It stays where it is while its effect plays.
    DropPause(this);
    // The trigger takes the hit points from before the loss: going from 2 to 1 plays "popcorn_lv2"
    // and then shows the icon for 1.
    EffectFactory::Instance()->PlayEffect("FX_Popcorn", "popcorn_lv" + std::to_string(hp_),
                                          slot->gameObject(), {}, [self = BlockRef(*this)] {
                                              if (Block* popcorn = self.get())
                                                  popcorn->DropReStart();
                                          });
    --hp_;
    if (hp_ >= 1) {
        obstacle::PlaySound(DefineValues::SFX_POPCORN);
        SetIcon(code());
        return;
    }

    HideIcon();
    Burst(*slot);
    if (obstacle::IsGoal(*this)) {
        // Counted now; the piece waits with the result checker until it lands.
        IngameDataStorage::Instance()->CollectGoal(GetSpecData().goal_code, false);
        MoveToGoalIconFrom(*slot, {}, kBurstSeconds, kGoalPiece);
    }
    slot->DestroyBlock();
    obstacle::PlaySound(DefineValues::SFX_POPCORN_ENDING);
}

void BlockPopCorn::Burst(TileSlot& slot) {
    slot.LockByTime(kBurstSeconds);
    for (TileSlot* around : MapDataManager::Instance()->getAround8TileSlot(slot)) {
        if (!around) continue;
        around->LockByTime(kBurstSeconds);
        // The popcorn is back in the pool by then, so the hit names it as it was.
        obstacle::AfterHoldingTheTurn(*around, kBurstSeconds, [around, attacker = AsAttacker()] {
            // The slot's block is looked up when the delay ends, so the hit goes to whatever
            // obstacle stands there by then; ordinary blocks are passed over.
            if (dynamic_cast<BlockObstacle*>(around->getBlock())) around->OnDamageBy(&attacker);
        });
    }
}

}  // namespace lark
