/*
 * Wears a pudding down one hit point at a time and settles what becomes of the block beneath.
 * Matches, hits and items all end in Damage, which redraws the icon while points remain and
 * otherwise hands over to Go. Go either collects the cherry underneath through its Die, or lifts
 * the cover and calls ComboCheck on the slot some frames later. The icon and the effect names
 * follow from hp_ and from whether a cherry lies below.
 */
#include "blocks/obstacles/Pudding.h"

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/obstacles/ObstacleRules.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockRef.h"
#include "board/pieces/GoalFlight.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "runtime/core/Random.h"
#include "runtime/time/Timer.h"

namespace lark {

// Cherry.

void BlockCherry::OnDamageBy(const Attacker* attacker) {
    CheckBlockCoverOnDamage(attacker);
}

void BlockCherry::OnDamageByItem(HardItemController* /*controller*/) {
    CheckBlockCoverOnDamage(nullptr);
}

// Places the effect and counts the goal while the cherry still has its slot, so DestroyBlock has
// to come last. Without a slot nothing happens, not even for the goal.
void BlockCherry::Die() {
    TileSlot* slot = _connectedSlot;
    if (!slot) return;
    if (obstacle::IsGoal(*this)) {
        if (rt::GameObject* effect =
                EffectFactory::Instance()->PlaceEffect("FX_PuddingCollect", slot->gameObject())) {
            FlyCollectEffect(*effect);
        }
        CollectGoal(false);
    }
    slot->DestroyBlock();
}

void BlockCherry::FlyCollectEffect(rt::GameObject& effect) {
    if (auto* effector = effect.Get<Effector>()) effector->Play("PuddingCollect1");
    goal_flight::Register(effect);
    // Copied now, because the cherry has left the board by the time the delay ends. After 0.95 s
    // of waiting and 1 s of flight, the effect lands about 1.95 s after the cherry went.
    const std::string goalCode = GetSpecData().goal_code;
    const rt::GameObject* icon = goal_flight::FindGoalIcon(code());
    // With no icon to fly to, the effect's own position serves as the target.
    const rt::Vec3 iconPosition = icon ? icon->position() : effect.position();
    rt::After(&effect, kFlightDelay, [&effect, goalCode, iconPosition] {
        if (auto* effector = effect.Get<Effector>()) effector->Play("PuddingCollet2");
        goal_flight::FlyWithDip(effect, iconPosition, kFlightSeconds, [&effect, goalCode] {
            goal_flight::Land(effect, goalCode);
            EffectFactory::Instance()->ReturnEffect(&effect);
        });
    });
}

// Pudding.

void BlockPudding::ShowFromPool() {
    hp_ = 6;
    WithHitPoints::ShowFromPool();
}

bool BlockPudding::HasCherry() const {
    return dynamic_cast<const BlockCherry*>(_connectedBlock) != nullptr;
}

const char* BlockPudding::Suffix() const {
    return !HasCherry() && (hp_ == 1 || hp_ == 2) ? "_1" : "";
}

void BlockPudding::SetIcon(std::string_view /*spriteName*/) {
    WithHitPoints::SetIcon(obstacle::IconName(*this, hp_) + Suffix());
}

void BlockPudding::OnMatchingAround() {
    Damage();
}

void BlockPudding::OnDamageBy(const Attacker* /*attacker*/) {
    Damage();
}

void BlockPudding::OnDamageByItem(HardItemController* /*controller*/) {
    Damage();
}

void BlockPudding::Damage() {
    // A hit after the last point must not reach Go again, which would add the score twice.
    if (hp_ <= 0) return;
    const int before = hp_--;
    if (hp_ == 0) {
        // Played before Go, which parts the pudding from the block whose slot the effect needs.
        if (!HasCherry()) PlayDamageEffect(before);
        Go();
        return;
    }
    // The argument is ignored. The icon changes first, so that the one shown again after the
    // effect is already the new one.
    SetIcon(code());
    PlayDamageEffect(before);
}

// hp_ is already lowered here: a hit from 6 to 5 plays "Pudding6", one from 3 to 2 over an
// ordinary block "Pudding3_1".
void BlockPudding::PlayDamageEffect(int hpBefore) {
    if (hp_ > 0) obstacle::PlaySound(DefineValues::SFX_PUDDING_6_2);
    TileSlot* slot = _connectedBlock ? _connectedBlock->getConnectedSlot() : nullptr;
    if (!slot) return;
    HideIcon();
    EffectFactory::Instance()->PlayEffect("FX_Pudding",
                                          "Pudding" + std::to_string(hpBefore) + Suffix(),
                                          slot->gameObject(), {}, [self = BlockRef(*this)] {
                                              if (Block* pudding = self.get()) pudding->ShowIcon();
                                          });
}

void BlockPudding::Go() {
    ScoreController::Instance()->AddEachScore(GameDefine::PUDDING_SCORE);
    Block* block = _connectedBlock;
    if (!block) return;
    if (auto* cherry = dynamic_cast<BlockCherry*>(block)) {
        // Taking the cherry off the board takes its cover along.
        cherry->Die();
        obstacle::PlaySound(DefineValues::SFX_PUDDING_CHERRY);
        return;
    }
    const BlockRef freed(*block);
    if (block->GetBlockCover() == this) block->DestroyBlockCover();
    // The block is looked up again after its cover has gone, and without it there is no slot to
    // check.
    TileSlot* slot = freed.get() ? block->getConnectedSlot() : nullptr;
    if (slot)
        obstacle::AfterFramesHoldingTheTurn(*slot, kCheckFrames, [slot] { slot->ComboCheck(); });
}

}  // namespace lark
