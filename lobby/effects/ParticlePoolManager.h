#pragma once

#include "framework/ui/UIEffectPlayer.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/GameObject.h"

namespace lark {

// The lobby's interface effects, by template.
enum class LobbyEffect {
    Particle_SlotOpen,
    Particle_SlotClose,
    Particle_SlotLoop,
    Particle_NotEnoughCoin,
    FX_TutoFinger,
    FX_TutoArrow,
    FX_SlotIconSelect,
    FX_UICoinCollect,
};

// Stand-in: the lobby's pool of interface effects, answering no effect yet. Callers check for null.
class ParticlePoolManager : public rt::Behaviour {
public:
    static ParticlePoolManager* Instance() { return instance_; }

    // A copy of the template taken from its pool under the parent (none: at the top) at local
    // zero, returned to the pool by itself; when `play` it starts at once.
    UIEffectPlayer* PlayParticle(LobbyEffect /*effect*/, rt::GameObject* /*parent*/, bool /*play*/) {
        return nullptr;
    }
    UIEffectPlayer* PlayParticle(LobbyEffect effect, bool play) {
        return PlayParticle(effect, nullptr, play);
    }
    void PlayAnimationEffect(LobbyEffect /*effect*/, rt::GameObject* /*parent*/) {}

protected:
    void Awake() override { instance_ = this; }

private:
    static inline rt::Ref<ParticlePoolManager> instance_;
};

}  // namespace lark
