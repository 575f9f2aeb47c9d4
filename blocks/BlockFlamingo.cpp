/*
 * Takes a flamingo from the end of its drop to its goal. An arrived flamingo that is a goal is
 * counted at once, holds the turn and plays a splash. When kWaterSeconds are over, a timer starts
 * the flight, returns the splash and empties the slot. inWater_ keeps the later drop ends of the
 * same flamingo from counting again.
 */
#include "blocks/BlockFlamingo.h"

#include "blocks/effects/BezierMoveTween.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/obstacles/ObstacleRules.h"
#include "blocks/tiles/FloorTiles.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockRef.h"
#include "board/pieces/GoalFlight.h"
#include "board/result/LevelResultChecker.h"
#include "board/setup/BlockBoard.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "runtime/time/Timer.h"

namespace lark {
namespace {

constexpr float kSlotLockSeconds = 0.2f;
constexpr float kArcHeight = 2;

// Under the board itself, where the flamingo is now.
rt::GameObject* PlaceOnBoard(const Block& flamingo, std::string_view trigger) {
    rt::GameObject* effect = EffectFactory::Instance()->GetEffectByName("FX_Bringdown");
    if (!effect) return nullptr;
    // The board is the parent, not the flamingo, because the flight plays on after the block has
    // left its slot.
    effect->SetParent(&BlockBoard::Instance()->gameObject());
    effect->SetPosition(flamingo.gameObject().position());
    if (auto* effector = effect->Get<Effector>()) effector->Play(trigger);
    return effect;
}

}  // namespace

void BlockFlamingo::ShowFromPool() {
    // A pooled flamingo keeps its fields. Left true, this one would stop the next life from
    // collecting its goal.
    inWater_ = false;
    Block::ShowFromPool();
}

void BlockFlamingo::OnDamageBy(const Attacker* attacker) {
    if (!_connectedSlot || currentState != BLOCK_STATE::IDLE) return;
    if (attacker && attacker->IsBoomerang()) SetWasBooTargeted(false);
    CheckBlockCoverOnDamage(attacker);
}

void BlockFlamingo::OnDamageByItem(HardItemController* /*controller*/) {
    CheckBlockCoverOnDamage(nullptr);
}

// Water stops a falling flamingo wherever it lies, so a flamingo on water has arrived too.
bool BlockFlamingo::CheckArrive() const {
    if (!_connectedSlot) return false;
    // Row 0 is tested first, so row -1 is never looked up. A flamingo in row 3 above a hole in row
    // 2 has arrived as well.
    if (row == 0 || dynamic_cast<const TileWater*>(_connectedSlot->GetConnectedTile())) return true;
    const TileSlot* below = MapDataManager::Instance()->getTileSlot(col, row - 1);
    return below && below->IsHole();
}

bool BlockFlamingo::DoDropEndPerform() {
    if (!CheckArrive()) return false;
    if (!inWater_ && obstacle::IsGoal(*this)) {
        inWater_ = true;
        // The splash draws its own sinking flamingo, so the icon has to go or two would show.
        HideIcon();
        CollectGoal(false);
        PlayIntoWaterEffect();
    }
    return true;
}

void BlockFlamingo::PlayIntoWaterEffect() {
    obstacle::HoldTheTurn(*this);
    DropPause(this);
    TileSlot* slot = _connectedSlot;
    rt::GameObject* splash = PlaceOnBoard(*this, "Bringdown");
    // The splash waits with the result checker until the flight takes over: this flamingo may be
    // a new one by the time the flight lands.
    if (splash) goal_flight::Register(*splash);
    obstacle::PlaySound(DefineValues::SFX_COLLECT_FLAMINGO);

    rt::After(this, kWaterSeconds, [this, self = BlockRef(*this), slot, splash] {
        // The flight registers before the splash is removed, which leaves the result checker no
        // gap with nothing to wait for.
        if (self.get()) MoveToGoalIcon();
        if (splash) {
            LevelResultChecker::Instance()->RemoveCollectingEffect(splash);
            EffectFactory::Instance()->ReturnEffect(splash);
        }
        // The turn is released a frame later, when the slot below has already been emptied.
        rt::OnNextFrame(this, [this] { obstacle::ReleaseTheTurn(*this); });
        if (!slot) return;
        slot->LockByTime(kSlotLockSeconds);
        // Another block may hold the slot by now, and that one must stay.
        if (self.get() && slot->getBlock() == this) slot->DestroyBlock();
    });
}

void BlockFlamingo::MoveToGoalIcon() {
    const rt::GameObject* icon = goal_flight::FindGoalIcon(code());
    if (!icon) return;
    rt::GameObject* flight = PlaceOnBoard(*this, "BringdownCollect");
    auto* mover = flight ? flight->Get<BezierMoveTween>() : nullptr;
    if (!mover) {
        EffectFactory::Instance()->ReturnEffect(flight);
        return;
    }
    goal_flight::Register(*flight);
    // The callback takes the goal code by value and not `this`, as the flamingo is gone from its
    // slot before the flight lands.
    mover->PlayBezier(flight->position(), icon->position(), kArcHeight, kFlightSeconds,
                      [flight, goalCode = GetSpecData().goal_code] {
                          goal_flight::Land(*flight, goalCode);
                          EffectFactory::Instance()->ReturnEffect(flight);
                      });
}

}  // namespace lark
