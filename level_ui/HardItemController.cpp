/*
 * Counts the hits still due and reports success once, when that count is zero and the effect has
 * ended. Use keeps the target and starts the run, which shows the effect and sets two timers, one
 * for the attack and one for the effect's end. EndEffect and OnHitLanded each check both
 * conditions, so either may come last.
 */
#include "level_ui/HardItemController.h"

#include "board/model/TileSlot.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/time/Timer.h"

namespace lark {
namespace {

constexpr float kEffectSize = 1.4f;

}  // namespace

void HardItemController::Use(TileSlot& slot) {
    _selectedSlot = &slot;
    Run();
}

void HardItemController::PlayRunEffect() {
    ShowEffect(_selectedSlot->gameObject(), {});
    rt::After(this, effect_end_time, [this] { EndEffect(); });
    AttackAfter(attack_start_time);
}

void HardItemController::AttackAfter(float delay) {
    ++hitsDue_;  // The attack itself, until it has dealt or scheduled its hits.
    rt::After(this, delay, [this] {
        Attack();
        OnHitLanded();
    });
}

void HardItemController::ShowEffect(rt::GameObject& parent, rt::Vec3 localPosition) {
    rt::GameObject& effect = rt::GameObject::Create("ItemEffect");
    effect.SetParent(&parent);
    effect.localPosition = localPosition;
    auto& sprite = effect.Add<rt::SpriteRenderer>();
    sprite.sprite = {"", effectPrefab};
    sprite.SetSorting("Effect4", 0);
    sprite.size = {kEffectSize, kEffectSize};
    effect_ = &effect;
}

void HardItemController::EndEffect() {
    if (rt::GameObject* effect = effect_.get()) effect->Destroy();
    effect_ = nullptr;
    effectOver_ = true;
    if (hitsDue_ == 0) UseSuccess();
}

void HardItemController::HitLater(TileSlot& slot, float delay, float lockSeconds,
                                  bool spreadSplash) {
    ++hitsDue_;
    rt::After(this, delay, [this, &slot, lockSeconds, spreadSplash] {
        if (lockSeconds > 0) slot.LockByTime(lockSeconds);
        if (spreadSplash) slot.AddSplashTile();
        slot.OnDamgeByItem(this);
        OnHitLanded();
    });
}

void HardItemController::OnHitLanded() {
    // If Attack schedules three hits, the count goes from 1 to 4, drops to 3 as the attack itself
    // is counted off, and reaches 0 with the third hit.
    if (--hitsDue_ == 0 && effectOver_) UseSuccess();
}

// The owner destroys the controller; destroying it here as well would pull it from under an owner
// that still holds it.
void HardItemController::UseSuccess() {
    if (std::exchange(succeeded_, true)) return;
    DispatchEvent(ITEM_USE_SUCCESS);
}

void HardItemController::OnDestroy() {
    // PlayRunEffect parents the effect to the target cell, not to this controller, so an effect
    // cut short must be destroyed here.
    if (rt::GameObject* effect = effect_.get()) effect->Destroy();
    EventDispatcher::OnDestroy();
}

}  // namespace lark
