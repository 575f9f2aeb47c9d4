#pragma once

#include <string>

#include "framework/events/EventDispatcher.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
}

namespace lark {

class TileSlot;

// An in-level item at work on one target cell: it shows its effect, hits its cells through
// TileSlot::OnDamgeByItem and says "item_use_success" once every hit has landed and its effect has
// played. Its owner destroys it; every timer it starts ends with it.
class HardItemController : public EventDispatcher {
public:
    static constexpr char ITEM_USE_FAIL[] = "item_use_fail";
    static constexpr char ITEM_USE_SUCCESS[] = "item_use_success";

    int iid = 0;
    std::string effectPrefab;  // The effect's picture.
    float attack_start_time = 0;
    float effect_end_time = 0;  // The hammer's and the bomb's; a rocket's run has its own length.

    virtual void Use(TileSlot& slot);
    virtual void Cancel() {}

    TileSlot* selectedSlot() const { return _selectedSlot; }
    bool succeeded() const { return succeeded_; }

protected:
    virtual void Run() { PlayRunEffect(); }
    virtual void PlayRunEffect();
    virtual void Attack() {}
    virtual void UseSuccess();
    void UseFail() { DispatchEvent(ITEM_USE_FAIL); }

    // Shows the effect under `parent` until the run's effect time is over.
    void ShowEffect(rt::GameObject& parent, rt::Vec3 localPosition);
    void AttackAfter(float delay);
    // Success comes when the effect is over and no hit is still due, whichever is later.
    void EndEffect();
    void HitLater(TileSlot& slot, float delay, float lockSeconds, bool spreadSplash);
    void OnHitLanded();

    void OnDestroy() override;

    TileSlot* _selectedSlot = nullptr;

private:
    rt::Ref<rt::GameObject> effect_;
    int hitsDue_ = 0;
    bool effectOver_ = false;
    bool succeeded_ = false;
};

}  // namespace lark
