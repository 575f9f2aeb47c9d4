/*
 * Decides what a hit does to wood, cushions and toasters. Wood and cushions lose hit points and,
 * on the last, score, count for their goal and empty their slot; a toaster stays and sends out a
 * piece for each hit while its kind is a goal. Goals are counted at the hit, while the flying
 * piece follows later, so cushion and toaster keep the level waiting for it. Whatever is needed
 * from the block or its slot is fetched before the slot is emptied.
 */
#include "blocks/obstacles/Obstacles.h"

#include "blocks/effects/BezierMoveTween.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/obstacles/ObstacleRules.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockRef.h"
#include "board/pieces/GoalFlight.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "runtime/time/Timer.h"

namespace lark {
namespace {

using obstacle::PlaySound;

constexpr float kWoodEffectSeconds = 0.9f;
constexpr float kCushionLockSeconds = 0.3f;
constexpr float kCushionFlightDelay = 0.5f;
constexpr float kToastIconSeconds = 1.117f;
// Slightly less than kToastIconSeconds, so the toast sets off just before the toaster's own icon
// is back.
constexpr float kToastFlightDelay = 1.1f;
constexpr float kToastSecondsPerUnit = 0.1f;
constexpr float kToastDropBelowIcon = 1.3f;
constexpr float kArcHeight = 2;

// Also true for an empty goal table. Toast() calls it after counting its own piece, so that piece
// is included.
bool AllGoalsCollected() {
    const IngameDataStorage& level = *IngameDataStorage::Instance();
    // A plain loop: clang cannot take a view of the goal table against libstdc++ 12.
    for (const auto& [code, count] : level.goalBlocks) {
        if (!level.IsCollectingCompleteThisBlock(code)) return false;
    }
    return true;
}

}  // namespace

// Wood.

void BlockWood::ShowFromPool() {
    hp_ = 1;
    WithHitPoints::ShowFromPool();
}

void BlockWood::SetIcon(std::string_view /*spriteName*/) {
    // The last hit point uses the bare code as sprite name; with 2 left, the name is the code
    // followed by 2.
    WithHitPoints::SetIcon(hp_ == 1 ? code() : obstacle::IconName(*this, hp_));
}

void BlockWood::OnMatchingAround() {
    Damage();
}

void BlockWood::OnDamageBy(const Attacker* /*attacker*/) {
    Damage();
}

void BlockWood::OnDamageByItem(HardItemController* /*controller*/) {
    OnDamageBy(nullptr);
}

bool BlockWood::CheckBlockCoverOnMatching() {
    return obstacle::CoverSpares(*this);
}

void BlockWood::Damage() {
    TileSlot* slot = _connectedSlot;
    // The cover is asked first because asking already hands a pane its hit. Testing hp_ or the
    // slot before it would change when the pane is worn down.
    if (!CheckBlockCoverOnMatching() && hp_ > 0 && slot) {
        --hp_;
        obstacle::ShowEffectFor("FX_WoodB", slot->gameObject(), kWoodEffectSeconds);
        if (hp_ == 0) {
            ScoreController::Instance()->AddEachScore(GameDefine::WOOD_SCORE);
            // The goal is counted before DestroyBlock(), while the wood is still in its slot.
            if (obstacle::IsGoal(*this)) CollectGoal(true);
            slot->DestroyBlock();
        } else {
            SetIcon(code());
        }
    }
    // Also when the cover took the hit, or nothing happened at all.
    PlaySound(DefineValues::SFX_WOOD);
}

// Cushion.

void BlockCushion::SetIcon(std::string_view /*spriteName*/) {
    // There are only two looks, so a cushion with 3 or more hit points shows the one for 2 until a
    // single point is left.
    WithHitPoints::SetIcon(hp_ == 1 ? code() : obstacle::IconName(*this, 2));
}

void BlockCushion::OnMatchingAround() {
    if (!CheckBlockCoverOnMatching()) Damage();
}

void BlockCushion::OnDamageBy(const Attacker* attacker) {
    if (!CheckBlockCoverOnDamage(attacker)) Damage();
}

void BlockCushion::OnDamageByItem(HardItemController* controller) {
    if (!CheckBlockCoverOnDamageByItem(controller)) Damage();
}

bool BlockCushion::CheckBlockCoverOnMatching() {
    return obstacle::CoverSpares(*this);
}

void BlockCushion::Damage() {
    if (hp_ <= 0 || !_connectedSlot) return;
    PlaySound(DefineValues::SFX_CUSHION);
    // Played before SetHP(), so the trigger bears the number of points before the hit: "Dotori2",
    // then "Dotori1".
    EffectFactory::Instance()->PlayEffect("FX_Dotori", "Dotori" + std::to_string(hp_),
                                          _connectedSlot->gameObject());
    SetHP(hp_ - 1);
    if (hp_ == 0) Die();
}

// Breaks the cushion whatever its cover and remaining hit points. The effect is the one for the
// points it still has.
void BlockCushion::ForceDestroy() {
    if (!_connectedSlot) return;
    EffectFactory::Instance()->PlayEffect("FX_Dotori", "Dotori" + std::to_string(hp_),
                                          _connectedSlot->gameObject());
    Die();
}

// The goal is counted, and its piece waits with the result checker, from the moment the cushion
// dies: a last move's cushion would otherwise end the level on the road of a lost one.
void BlockCushion::Die() {
    // Both callers have checked that the slot is set, and a new caller must do the same.
    TileSlot& slot = *_connectedSlot;
    slot.LockByTime(kCushionLockSeconds);
    const bool isGoal = obstacle::IsGoal(*this);
    // The flight is set up from the cushion, so it has to come before the slot is emptied.
    if (isGoal) MoveToGoalIconFrom(slot, {}, kCushionFlightDelay);
    slot.DestroyBlock();
    ScoreController::Instance()->AddEachScore(GameDefine::DOTORI_SCORE);
    if (isGoal) CollectGoal(false);
}

// Toaster.

void BlockToaster::OnMatchingAround() {
    Toast();
}

void BlockToaster::OnDamageBy(const Attacker* /*attacker*/) {
    Toast();
}

void BlockToaster::OnDamageByItem(HardItemController* /*controller*/) {
    Toast();
}

// Takes no hit points and does not look at the cover, so hits can follow each other while earlier
// toasts still run. Each call has its own effect and timers: the icon is hidden at once, the toast
// flies after 1.1 s and the icon returns after 1.117 s.
void BlockToaster::Toast() {
    HideIcon();
    PlaySound(DefineValues::SFX_TOASTER);
    const std::string& goalCode = GetSpecData().goal_code;
    const bool isGoal = obstacle::IsGoal(*this);
    bool holdsTheTurn = false;
    if (isGoal) {
        IngameDataStorage::Instance()->CollectGoal(goalCode, false);
        // The last piece: the level must not end before it has landed.
        holdsTheTurn = AllGoalsCollected();
        if (holdsTheTurn) obstacle::HoldTheTurn(*this);
    }

    EffectFactory& effects = *EffectFactory::Instance();
    rt::GameObject* toasting = effects.PlaceEffect("FX_ToasterA", gameObject());
    const BlockRef self(*this);
    rt::After(this, kToastIconSeconds, [self, toasting] {
        // The toaster may have left the board during the delay; the effect is given back in either
        // case.
        if (Block* toaster = self.get()) toaster->ShowIcon();
        EffectFactory::Instance()->ReturnEffect(toasting);
    });
    rt::After(this, kToastFlightDelay, [this, self, isGoal, holdsTheTurn] {
        if (isGoal && self.get()) MoveToGoalIcon();
        // Released after MoveToGoalIcon(), which registers the toast as a flight, and also when
        // the toaster has gone, since the hold would otherwise stay.
        if (holdsTheTurn) obstacle::ReleaseTheTurn(*this);
    });
}

void BlockToaster::MoveToGoalIcon() {
    const std::string& goalCode = GetSpecData().goal_code;
    const rt::GameObject* icon = goal_flight::FindGoalIcon(goalCode);
    rt::GameObject* toast = EffectFactory::Instance()->PlaceEffect("FX_ToasterB", gameObject());
    if (!icon || !toast) return;
    auto* mover = toast->Get<BezierMoveTween>();
    if (!mover) {
        EffectFactory::Instance()->ReturnEffect(toast);
        return;
    }
    const rt::Vec3 from = gameObject().position();
    const rt::Vec3 to = icon->position() - rt::Vec3{0, kToastDropBelowIcon, 0};
    // Time grows with the distance in the board's plane, so toasts fly at about the same pace: 5
    // units take 0.5 s. It is measured to the icon itself, though the flight ends 1.3 below it.
    const float seconds = kToastSecondsPerUnit * rt::Distance(from.xy(), icon->position().xy());
    // Registered before the flight starts and matched by Land() in its callback. The callback has
    // its own copy of the goal code, so it does not need the toaster any more.
    goal_flight::Register(*toast);
    mover->PlayBezier(from, to, kArcHeight, seconds, [toast, goalCode] {
        EffectFactory::Instance()->ReturnEffect(toast);
        goal_flight::Land(*toast, goalCode);
    });
}

}  // namespace lark
