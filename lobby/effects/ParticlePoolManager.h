#pragma once

#include <string_view>

#include "framework/ui/UIEffectPlayer.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/GameObject.h"

namespace rt {
class Pool;
}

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

// The template's name, as the pool knows it.
std::string_view NameOf(LobbyEffect effect);

// The lobby's pool of interface effects, one template each, kept on the lobby's canvas. A copy's
// look shows while its particle plays; a copy that loops stays until it is stopped.
class ParticlePoolManager : public rt::Behaviour {
public:
    static constexpr const char* kPoolName = "LobbyEffects";

    static ParticlePoolManager* Instance() { return instance_; }

    // A copy of the template taken from its pool under the parent (none: the manager's own object)
    // at local zero, returned to the pool by itself; when `play` it starts at once. Null for an
    // effect without a pool (FX_TutoArrow).
    UIEffectPlayer* PlayParticle(LobbyEffect effect, rt::GameObject* parent, bool play);
    UIEffectPlayer* PlayParticle(LobbyEffect effect, bool play) {
        return PlayParticle(effect, nullptr, play);
    }
    void PlayAnimationEffect(LobbyEffect /*effect*/, rt::GameObject* /*parent*/) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline rt::Ref<ParticlePoolManager> instance_;
    rt::Ref<rt::Pool> pool_;
};

// Registers the effects' templates with the world, once per world.
void RegisterLobbyEffectTemplates();

}  // namespace lark
