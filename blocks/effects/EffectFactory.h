#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "runtime/core/GameObject.h"

namespace lark {

// The level scene's source of effect objects. A caller borrows one and hands it back; whatever is
// still out when the level ends goes away with the scene.
class EffectFactory final : public rt::Behaviour {
public:
    static EffectFactory* Instance() { return instance_; }

    // At scale 1, for the caller to place. An unknown name is an error line and null.
    rt::GameObject* GetEffectByName(std::string_view name);
    // The same, already under `parent`.
    rt::GameObject* PlaceEffect(std::string_view name, rt::GameObject& parent,
                                rt::Vec3 localPosition = {});
    // Places the effect, plays the trigger, and takes the effect back when it has played.
    // `onComplete` is called then, on a later frame, even when the effect or trigger is unknown.
    void PlayEffect(std::string_view name, std::string_view trigger, rt::GameObject& parent,
                    rt::Vec3 localPosition = {}, std::function<void()> onComplete = {});

    // Clear the effect's listener first: its timers go on in the pool. Null does nothing.
    void ReturnEffect(rt::GameObject* effect);

    bool NoRemainEffect() const { return activatedEffect_.empty(); }
    // Puts every effect that is out back into the pool, but keeps them on the list.
    void LevelFinish();

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<EffectFactory> instance_;

    std::vector<rt::Ref<rt::GameObject>> activatedEffect_;
};

}  // namespace lark
